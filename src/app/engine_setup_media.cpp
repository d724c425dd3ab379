#include "app/engine_setup.h"

namespace cl {

void install_media_systems(Engine&, bool) {}

}  // namespace cl
