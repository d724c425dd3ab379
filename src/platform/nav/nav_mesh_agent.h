#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

class NavWorld;
struct NavAgentRecord;

// Marks an object as walkable floor (its box collider's or render box's top) for the navigation mesh.
class NavMeshSurface : public Behaviour {
    CL_BEHAVIOUR(NavMeshSurface)
public:
    glm::vec3 size{10.0f, 0.1f, 10.0f};  // box of walkable ground centred on the object
    void describe(Fields& f) override;
};

// Marks an object as an obstacle carved out of the walkable area.
class NavMeshObstacle : public Behaviour {
    CL_BEHAVIOUR(NavMeshObstacle)
public:
    glm::vec3 size{1.0f};
    void describe(Fields& f) override;
};

// Moves its object along a path on the navigation mesh each frame, in game time.
class NavMeshAgent : public Behaviour {
    CL_BEHAVIOUR(NavMeshAgent)
public:
    float speed = 3.5f;            // m/s
    float acceleration = 8.0f;     // m/s^2
    float angular_speed = 120.0f;  // deg/s
    float stopping_distance = 0.0f;
    float radius = 0.5f;
    bool is_stopped = false;
    // metres a destination must move from the last planned one before the path is planned again
    float repath_distance = 0.01f;
    // each frame, cast a ray past the next corner and cut the path short where it sees through; paths
    // planned afresh as a target moves rarely gain from it, at a good part of an agent's frame
    bool optimize_path_visibility = true;

    // false when no path reaches it
    bool set_destination(const glm::vec3& target);
    // along the path, metres; infinity while no path
    float remaining_distance() const;
    // remaining_distance() <= distance, without measuring the path while the straight line is longer
    bool remaining_within(float distance) const;
    bool has_path() const;
    glm::vec3 destination() const;
    glm::vec3 velocity() const;
    void reset_path();
    // teleports onto the mesh
    bool warp(const glm::vec3& p);

    void describe(Fields& f) override;
    std::string check_links() const override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    int agent_index = -1;  // owned by the navigation world

private:
    friend class NavWorld;
    NavWorld* world() const;
    // set while registered: the agents ask every frame
    NavWorld* world_ = nullptr;
    NavAgentRecord* record_ = nullptr;
};

}  // namespace cl
