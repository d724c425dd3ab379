#pragma once
#include <string>

#include <glm/glm.hpp>

namespace cl {

class Engine;

// Where a named object appears on screen through the main camera (screen pixels, origin bottom left).
bool screen_point_of_object(Engine& engine, const std::string& name, glm::vec2& screen, std::string& error);
// Steers the simulated ad networks (`ads KEY VALUE`).
bool steer_ads(Engine& engine, const std::string& key, const std::string& value, std::string& error);

}  // namespace cl
