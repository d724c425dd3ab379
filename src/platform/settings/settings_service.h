#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/engine_system.h"
#include "platform/settings/settings.h"

namespace cl {

// The settings, read once at start: assets/settings.json, then the user's settings.json over it, each key
// on its own. A bad key is left out (the value before it stands) and its error logged once, here; every
// reader asks this service. An engine service: Engine::system<SettingsService>().
class SettingsService : public EngineSystem {
public:
    // empty config_dir = no user file
    SettingsService(const std::filesystem::path& assets_dir, const std::filesystem::path& config_dir);

    const GameSettings& values() const { return values_; }
    // why this dotted key ("attribution.app_key") of a file was left out; empty when it was not
    std::string error(const std::string& key) const;
    // every key left out and every file that could not be read, in the order found
    const std::vector<SettingsKeyError>& errors() const { return errors_; }

private:
    void read(const std::filesystem::path& file);

    GameSettings values_;
    std::vector<SettingsKeyError> errors_;
};

class Engine;
// The run's settings; the defaults when it has no settings service.
const GameSettings& game_settings(const Engine& engine);

}  // namespace cl
