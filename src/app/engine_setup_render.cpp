#include "app/engine_setup.h"

namespace cl {

void install_render_systems(Engine&, bool) {}

}  // namespace cl
