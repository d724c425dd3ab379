#pragma once
#include <limits>

#include <glm/glm.hpp>

#include "platform/core/math.h"

namespace cl {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* game_object = nullptr;  // the hit collider's own object
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Queries on the current engine's physics world.
struct Physics {
    static constexpr int kAllLayers = -1;
    // nearest hit along the ray; only colliders on layers in the mask count (others neither hit nor block)
    static bool raycast(const Ray& ray, RaycastHit& hit,
                        float max_distance = std::numeric_limits<float>::infinity(),
                        int layer_mask = kAllLayers);
    // gravity in m/s^2, default (0, -9.81, 0)
    static glm::vec3 gravity();
    static void set_gravity(const glm::vec3& g);
    // a mask from layer names in assets/layers.json
    static int layer_mask(std::initializer_list<const char*> names);
};

}  // namespace cl
