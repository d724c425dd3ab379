#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace cl {

class Engine;

// Where a named object appears on screen through the main camera (screen pixels, origin bottom left).
bool screen_point_of_object(Engine& engine, const std::string& name, glm::vec2& screen, std::string& error);
// Steers the simulated ad networks (`ads KEY [VALUE]`); scenario_ads.cpp.
bool steer_ads(Engine& engine, const std::string& key, const std::string& value, std::string& error);
// The app-state change (`app background|foreground`).
bool steer_app(Engine& engine, const std::string& state, std::string& error);
// Steers the remote-config stand-in (`remote fail fetch|none`, `remote deps ok|fail`); false with
// error empty when `key` is a plain server key.
bool steer_remote(Engine& engine, const std::string& key, const std::string& value, std::string& error);
// The "ads" and "remote" parts of `dump`.
nlohmann::json ads_state(Engine& engine);
nlohmann::json remote_state(Engine& engine);

}  // namespace cl
