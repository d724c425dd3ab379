/*
 * Reads both settings files into values_ key by key, so a bad key or an unreadable file, even the
 * assets one, lands in errors_ and is logged while the remaining values stand.
 */
#include "platform/settings/settings_service.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace cl {

SettingsService::SettingsService(const std::filesystem::path& assets_dir,
                                 const std::filesystem::path& config_dir) {
    read(assets_dir / "settings.json");
    if (!config_dir.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(config_dir / "settings.json", ec)) read(config_dir / "settings.json");
    }
    for (const SettingsKeyError& e : errors_)
        log::error(e.key.empty() ? "Settings: " + e.message + "; its values are left out"
                                 : "Left out of the settings: " + e.message);
}

void SettingsService::read(const std::filesystem::path& file) {
    try {
        Settings::apply_each_key(Settings::read(file), file.string(), values_, errors_);
    } catch (const SettingsError& e) {
        // The empty key marks a failure of the whole file, which the constructor words differently
        // in the log.
        errors_.push_back({"", e.what()});
    }
}

std::string SettingsService::error(const std::string& key) const {
    std::string out;
    // No early exit: if both files failed on this key, the user's file, read later, supplies the
    // message.
    for (const SettingsKeyError& e : errors_)
        if (e.key == key) out = e.message;
    return out;
}

const GameSettings& game_settings(const Engine& engine) {
    // Static, so the returned reference outlives the call.
    static const GameSettings defaults;
    const auto* s = engine.system<SettingsService>();
    return s ? s->values() : defaults;
}

}  // namespace cl
