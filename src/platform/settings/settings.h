#pragma once
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cl {

// A settings file that cannot be used: names the file, the key and what was expected.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ad-unit ids of one ad network; an empty id means the network has no such unit.
struct AdUnitIds {
    std::string interstitial;
    std::string resume_interstitial;
    std::string force_interstitial;
    std::string rewarded;
    std::string banner;  // bottom banner
    std::string top_banner;
    std::string mrec;
    std::string app_open;
};

// Everything about the game that is not part of the program: keys, unit ids, page addresses, window.
struct GameSettings {
    std::string ad_sdk_key;                                 // secret: never logged
    std::string mediation_platform = "stand-in-mediation";  // the "ad_platform" of revenue reports
    std::map<std::string, AdUnitIds> ad_units;              // by network name
    std::string banner_position =
        "top";  // the second network's medium rectangle: top, bottom, top_left, ..., centre
    std::string attribution_app_key;  // 16 hexadecimal characters, or empty
    std::string developer_page_url;
    std::string privacy_page_url;
    std::string store_page_url;
    std::string remote_config_server_file = "remote_config_server.json";  // a file name in the data folder
    int window_width = 540;                                               // pixels
    int window_height = 960;                                              // pixels
};

// One key left out of a settings file: its dotted name ("pages.store"; empty for the whole file) and the
// error, which names the file and the key but never the value.
struct SettingsKeyError {
    std::string key;
    std::string message;
};

// Reads the settings files: assets/settings.json, then the user's settings.json over it.
class Settings {
public:
    // Loads assets_dir/settings.json (required), then config_dir/settings.json over it when present
    // (empty config_dir = none). Throws SettingsError on a malformed file, a wrong type or an unknown key;
    // given user_errors, a bad key of the user's file is left out (its error added there) and the rest
    // of that file still applies.
    static GameSettings load(const std::filesystem::path& assets_dir, const std::filesystem::path& config_dir,
                             std::vector<std::string>* user_errors = nullptr);
    // The JSON of one settings file's text; throws SettingsError naming source, line and column.
    static nlohmann::json parse(const std::string& text, const std::string& source);
    // Merges one parsed file over settings; source names the file in errors.
    static void apply(const nlohmann::json& file, const std::string& source, GameSettings& settings);
    // Merges every leaf key of one parsed file on its own: a bad key is left out (its error added to
    // errors) and the others still apply.
    static void apply_each_key(const nlohmann::json& file, const std::string& source, GameSettings& settings,
                               std::vector<SettingsKeyError>& errors);
    // The JSON of one settings file; throws SettingsError when it cannot be read or parsed.
    static nlohmann::json read(const std::filesystem::path& file);
    // $XDG_CONFIG_HOME/chalkline, else ~/.config/chalkline; empty when neither is known.
    static std::filesystem::path default_config_dir();
};

}  // namespace cl
