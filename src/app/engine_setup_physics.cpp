/*
 * Adds the physics world and then the navigation world, both constructed with the engine.
 */
#include "app/engine_setup.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"

namespace cl {

void install_physics_systems(Engine& engine) {
    engine.add_system<PhysicsWorld>(engine);
    engine.add_system<NavWorld>(engine);
}

}  // namespace cl
