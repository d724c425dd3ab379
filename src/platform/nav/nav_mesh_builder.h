#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;

namespace cl {

// A box in the world: centre, rotation and full size, metres.
struct NavBox {
    glm::mat4 pose{1.0f};  // rotation and translation, no scale
    glm::vec3 size{1.0f};
};

// What the walkable area is cut for.
struct NavBuildSettings {
    float agent_radius = 0.5f;  // walkable area keeps this far from edges and obstacles, m
    float agent_height = 2.0f;  // m
    float max_climb = 0.4f;     // m
    float max_slope = 45.0f;    // degrees
    float cell_size = 0.25f;    // m, on the ground plane
    float cell_height = 0.1f;   // m
};

// Builds a single-tile Detour mesh from walkable boxes (their tops) minus obstacle boxes, with Recast.
// Returns nullptr with `error` set when there is nothing walkable or a build stage fails.
dtNavMesh* build_nav_mesh(const std::vector<NavBox>& surfaces, const std::vector<NavBox>& obstacles,
                          const NavBuildSettings& settings, std::string& error);

}  // namespace cl
