/*
 * Finds the camera the game renders through and converts between world space and screen pixels.
 * The conversions build on the view and projection matrices, which are computed anew on each call
 * from the object's transform and the lens fields. Enabling or disabling a camera bumps a shared
 * counter, and the main camera lookup searches the scene again when that counter or the engine has
 * changed.
 */
#include "platform/render/camera.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
// bumped whenever a camera is enabled, shown, disabled, hidden or destroyed: the main camera is kept
// until then
std::uint64_t g_camera_changes = 0;
}  // namespace

Camera* Camera::main_camera() {
    Engine* e = Engine::current_or_null();
    if (!e) return nullptr;
    struct Cache {
        const Engine* engine = nullptr;
        std::uint64_t changes = ~0ull;
        bool found = false;
        Ref<Camera> camera;
    };
    static Cache cache;
    if (cache.engine == e && cache.changes == g_camera_changes) {
        if (!cache.found) return nullptr;
        // a field written by a script can still take the camera off; a search then finds the next one
        Camera* c = cache.camera.get();
        if (c && c->main && c->enabled() && c->game_object().active_in_hierarchy()) return c;
    }
    // Stored before the search, so finding nothing is remembered too and later calls return null
    // without searching until the counter moves.
    cache = {e, g_camera_changes, false, nullptr};
    for (Camera* c : e->find_objects_of_type<Camera>())
        if (c->main && c->enabled()) {
            cache.found = true;
            cache.camera = c;
            return c;
        }
    return nullptr;
}

void Camera::on_enable() {
    ++g_camera_changes;
}

void Camera::on_disable() {
    ++g_camera_changes;
}

// Built from position and rotation only, so the object's scale does not affect the view.
glm::mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // our world looks along +z; OpenGL's view space looks along -z
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspective(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

Ray Camera::screen_point_to_ray(glm::vec2 screen) const {
    const float aspect = kScreenWidth / kScreenHeight;
    // Maps 0 to -1 and the full width or height to +1, so half the width gives 0; y grows upward.
    const glm::vec2 ndc{screen.x / kScreenWidth * 2.0f - 1.0f, screen.y / kScreenHeight * 2.0f - 1.0f};
    const glm::mat4 inv = glm::inverse(projection_matrix(aspect) * view_matrix());
    glm::vec4 n = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 f = inv * glm::vec4(ndc, 1.0f, 1.0f);
    n /= n.w;
    f /= f.w;
    // The ray starts on the near plane, not at the camera's position.
    return {glm::vec3(n), glm::normalize(glm::vec3(f - n))};
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
    const float aspect = kScreenWidth / kScreenHeight;
    const glm::vec4 view = view_matrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection_matrix(aspect) * view;
    if (clip.w == 0.0f) clip.w = 1e-6f;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // The returned z is the depth along the view direction: an unrotated camera at the origin sees
    // (0, 0, 5) at view z -5, returned as 5. It is negative behind the camera, where x and y come
    // out mirrored.
    return {(ndc.x + 1.0f) * 0.5f * kScreenWidth, (ndc.y + 1.0f) * 0.5f * kScreenHeight, -view.z};
}

void Camera::describe(Fields& f) {
    f.field("field_of_view", field_of_view)
        .field("near_clip", near_clip)
        .field("far_clip", far_clip)
        .field("background", background)
        .field("main", main);
}

}  // namespace cl
