#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cl {

class Engine;
class GameObject;

// A scene file that cannot be loaded: names the file, the object path and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene built but not yet part of the world: nothing has run.
struct StagedScene {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<std::unique_ptr<GameObject>> templates;
};

// Reads and checks a scene file and builds its objects; throws SceneError.
StagedScene stage_scene_file(Engine& engine, const std::filesystem::path& file);
// The same for the text of a scene file; file_label names it in errors.
StagedScene stage_scene_text(Engine& engine, const std::string& text, const std::string& file_label);
StagedScene stage_scene_json(Engine& engine, const nlohmann::json& scene, const std::string& file_label);
// Builds a scene file and throws it away: every type, field, reference and binding checked.
void validate_scene_file(Engine& engine, const std::filesystem::path& file);

}  // namespace cl
