/*
 * Hands an agent's commands and path queries to the NavWorld, which keeps the target, the path and
 * the crowd slot; the agent itself holds the tuning fields. on_enable() registers it and
 * on_disable() removes it. Without a world, commands fail or do nothing and queries return a
 * neutral answer.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <limits>

#include "platform/nav/nav_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

NavWorld* NavMeshAgent::world() const {
    // world_ is set only while registered, so on_enable() depends on the engine lookup to find the
    // world it joins.
    return world_ ? world_ : engine().system<NavWorld>();
}

void NavMeshSurface::describe(Fields& f) {
    f.field("size", size);
}

void NavMeshObstacle::describe(Fields& f) {
    f.field("size", size);
}

bool NavMeshAgent::set_destination(const glm::vec3& target) {
    NavWorld* w = world();
    return w && w->set_destination(*this, target);
}

float NavMeshAgent::remaining_distance() const {
    NavWorld* w = world();
    // Infinity keeps a test such as "distance <= 1" false when there is no path.
    return w ? w->remaining_distance(*this) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::remaining_within(float distance) const {
    NavWorld* w = world();
    return w ? w->remaining_within(*this, distance) : false;
}

bool NavMeshAgent::has_path() const {
    NavWorld* w = world();
    return w && w->has_path(*this);
}

glm::vec3 NavMeshAgent::destination() const {
    NavWorld* w = world();
    return w ? w->destination(*this) : transform().position();
}

glm::vec3 NavMeshAgent::velocity() const {
    NavWorld* w = world();
    return w ? w->velocity(*this) : glm::vec3(0.0f);
}

void NavMeshAgent::reset_path() {
    if (NavWorld* w = world()) w->reset_path(*this);
}

bool NavMeshAgent::warp(const glm::vec3& p) {
    NavWorld* w = world();
    return w && w->warp(*this, p);
}

std::string NavMeshAgent::check_links() const {
    // Written as a negation so that NaN is refused too.
    if (!(repath_distance >= 0.0f)) return "repath_distance: expected 0 or more metres";
    return {};
}

void NavMeshAgent::describe(Fields& f) {
    f.field("speed", speed)
        .field("acceleration", acceleration)
        .field("angular_speed", angular_speed)
        .field("stopping_distance", stopping_distance)
        .field("radius", radius)
        .field("is_stopped", is_stopped)
        .field("repath_distance", repath_distance)
        .field("optimize_path_visibility", optimize_path_visibility);
}

void NavMeshAgent::on_enable() {
    if (NavWorld* w = world()) w->add_agent(*this);
}

void NavMeshAgent::on_disable() {
    if (NavWorld* w = world()) w->remove_agent(*this);
}

void NavMeshAgent::on_destroy() {
    // If the agent was already disabled, remove_agent() finds no record and returns.
    on_disable();
}

}  // namespace cl
