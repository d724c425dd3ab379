/*
 * Adds the rigid body, collider and navigation behaviour types to the shared BehaviourRegistry,
 * with a separate entry for each collider shape.
 */
#include "app/behaviour_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_platform_sim_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<Rigidbody>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<NavMeshSurface>();
    r.add<NavMeshObstacle>();
    r.add<NavMeshAgent>();
}

}  // namespace cl
