/*
 * Finds the screen pixel where a named object's position appears through the main camera, so that
 * a script can tap it. A missing object or camera, or a point out of view, gives false and a
 * message.
 */
#include "app/scenario_hooks.h"

#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace cl {

bool screen_point_of_object(Engine& engine, const std::string& name, glm::vec2& screen, std::string& error) {
    GameObject* o = engine.find(name);
    if (!o) {
        error = "tap-object: no shown object " + name;
        return false;
    }
    Camera* cam = Camera::main_camera();
    if (!cam) {
        error = "tap-object: no main camera in this scene";
        return false;
    }
    const glm::vec3 p = cam->world_to_screen_point(o->transform().position());
    // Tested before x and y, since a point behind the camera can still project inside the screen.
    if (p.z <= 0.0f) {
        error = "tap-object: " + name + " is behind the camera";
        return false;
    }
    if (p.x < 0.0f || p.x > Camera::kScreenWidth || p.y < 0.0f || p.y > Camera::kScreenHeight) {
        error = "tap-object: " + name + " is off screen";
        return false;
    }
    screen = {p.x, p.y};
    return true;
}

}  // namespace cl
