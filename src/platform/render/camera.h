#pragma once
#include <glm/glm.hpp>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace cl {

// A perspective camera looking along its object's +z, y up. Screen points are pixels of the
// 1080 x 1920 screen with origin bottom left.
class Camera : public Behaviour {
    CL_BEHAVIOUR(Camera)
public:
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;       // metres
    float far_clip = 500.0f;
    glm::vec4 background{0.53f, 0.78f, 0.96f, 1.0f};
    bool main = true;  // the camera the game is seen through (first enabled one wins)

    // the enabled main camera of the scene, or nullptr
    static Camera* main_camera();

    glm::mat4 view_matrix() const;  // world to OpenGL view space (looking down -z)
    glm::mat4 projection_matrix(float aspect) const;
    // from the near plane through a screen point; z of the point is ignored
    Ray screen_point_to_ray(glm::vec2 screen) const;
    // screen pixels (origin bottom left) and depth in metres in front of the camera (negative: behind)
    glm::vec3 world_to_screen_point(const glm::vec3& world) const;

    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
};

}  // namespace cl
