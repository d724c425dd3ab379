#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/nav_mesh_builder.h"
#include "platform/scene/engine_system.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace cl {

class Engine;
class NavMeshAgent;

struct NavNearestMemo;

// what the navigation world keeps of one agent
struct NavAgentRecord {
    NavMeshAgent* agent = nullptr;
    int index = -1;  // in the crowd
    bool has_target = false;
    bool arrived = false;
    glm::vec3 target{0.0f};
    glm::vec3 asked{std::numeric_limits<float>::quiet_NaN()};  // the destination as given, unsnapped
    unsigned written_version = ~0u;
    glm::vec3 written_position{std::numeric_limits<float>::quiet_NaN()};
    // cached remaining distance
    mutable std::uint64_t measured_frame = ~0ull;
    mutable float remaining = std::numeric_limits<float>::infinity();
};

// The walkable area of the loaded scene and the agents moving on it. The mesh is built when a scene has
// loaded, from its NavMeshSurface boxes minus its NavMeshObstacle boxes; agents move after the routines
// of each frame (the animate slot), in game time, kept apart by DetourCrowd's separation and avoidance.
class NavWorld : public EngineSystem {
public:
    explicit NavWorld(Engine& engine);
    ~NavWorld() override;

    void scene_loaded() override;
    void animate(float dt) override;

    // rebuilds the mesh from the active surfaces and obstacles; false (and a logged error) when nothing is
    // walkable
    bool rebuild();
    bool has_mesh() const { return mesh_ != nullptr; }
    const std::string& last_error() const { return error_; }
    NavBuildSettings& settings() { return settings_; }
    // the nearest point of the walkable area within `reach` metres (horizontally; 4 m up and down)
    bool nearest_point(const glm::vec3& p, glm::vec3& out, float reach = 2.0f) const;
    // the length of the shortest walkable path, infinity when none
    float path_length(const glm::vec3& from, const glm::vec3& to) const;

    // --- called by the agents ---
    void add_agent(NavMeshAgent& a);
    void remove_agent(NavMeshAgent& a);
    bool set_destination(NavMeshAgent& a, const glm::vec3& target);
    float remaining_distance(const NavMeshAgent& a) const;
    bool remaining_within(const NavMeshAgent& a, float distance) const;
    bool has_path(const NavMeshAgent& a) const;
    glm::vec3 destination(const NavMeshAgent& a) const;
    glm::vec3 velocity(const NavMeshAgent& a) const;
    void reset_path(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, const glm::vec3& p);

private:
    using AgentRec = NavAgentRecord;

    void destroy_mesh();
    // (re)makes the crowd for at least `agents` agents and places every agent in it
    bool make_crowd(int agents);
    bool place(AgentRec& r);
    void unplace(AgentRec& r);
    void apply_params(AgentRec& r);
    bool request_target(AgentRec& r);
    void face_motion(AgentRec& r, float dt);
    AgentRec* rec(const NavMeshAgent& a) const;

    Engine& engine_;
    NavBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int crowd_capacity_ = 0;
    std::string error_;
    std::unordered_map<const NavMeshAgent*, std::unique_ptr<AgentRec>> agents_;
    std::vector<AgentRec*> order_;  // registration order
    // the nearest polygons to points asked for since the mesh was made: fighters ask for the same points
    // many times a frame
    std::unique_ptr<NavNearestMemo> nearest_memo_;
};

}  // namespace cl
