#include "app/scenario_hooks.h"

#include "platform/scene/engine.h"

namespace cl {

// Filled in by the camera and ad modules as they arrive.
bool screen_point_of_object(Engine& engine, const std::string& name, glm::vec2&, std::string& error) {
    if (!engine.find(name)) {
        error = "tap-object: no shown object " + name;
        return false;
    }
    error = "tap-object: no main camera in this scene";
    return false;
}

bool steer_ads(Engine&, const std::string& key, const std::string&, std::string& error) {
    error = "ads: the ad networks are not part of this build (" + key + ")";
    return false;
}

}  // namespace cl
