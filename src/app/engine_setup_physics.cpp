#include "app/engine_setup.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace cl {

void install_physics_systems(Engine& engine) { engine.add_system<PhysicsWorld>(engine); }

}  // namespace cl
