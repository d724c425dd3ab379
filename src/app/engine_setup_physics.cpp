#include "app/engine_setup.h"

namespace cl {

void install_physics_systems(Engine&) {}

}  // namespace cl
