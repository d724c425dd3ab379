/*
 * Turns settings JSON into a GameSettings under strict checks. Parsed JSON is walked object by
 * object against tables that pair each accepted key with a handler writing one field, and a
 * mismatch throws SettingsError with the file and dotted key. apply merges a whole file and stops
 * at the first error; apply_each_key cuts the file into one-key documents, runs each through apply
 * and collects the errors. load puts the assets file and then the user's file into the same
 * struct, so later values win and absent keys keep what was there.
 */
#include "platform/settings/settings.h"

#include "platform/services/ad_networks.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/core/file_names.h"
#include "platform/scene/json_reader.h"
#include "platform/services/web_pages.h"

namespace cl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both bounds are inclusive: 64 and 16384 pass, 63 and 16385 are refused.
constexpr int kMinWindow = 64;
constexpr int kMaxWindow = 16384;

// The integer test must come before the number test, because is_number also holds for integers:
// 540 gives "an integer", 540.5 "a number".
std::string type_name(const json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "a boolean";
    if (v.is_string()) return "a string";
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    return "null";
}

// Walks one file's objects, naming every key by its dotted path in errors.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw SettingsError("settings file " + source_ + ": key \"" + key + "\": " + what);
    }

    // Calls each handler for its key; a key without a handler is an error.
    void object(
        const json& v, const std::string& path,
        const std::vector<std::pair<std::string, std::function<void(const json&, const std::string&)>>>&
            fields) const {
        if (!v.is_object()) fail(path, "expected an object, found " + type_name(v));
        // Handlers write as the walk goes, so when a later key throws, the values of the keys
        // before it are already stored.
        for (const auto& [key, value] : v.items()) {
            // The root has an empty path, so its keys get no leading dot: "pages" first, then
            // "pages.store" one level down.
            const std::string sub = path.empty() ? key : path + "." + key;
            bool known = false;
            for (const auto& [name, handler] : fields) {
                if (name != key) continue;
                handler(value, sub);
                known = true;
            }
            if (!known) fail(sub, "unknown key");
        }
    }

    // A string; the value itself never appears in errors, since some of these are secrets.
    std::string string(const json& v, const std::string& path) const {
        if (!v.is_string()) fail(path, "expected a string, found " + type_name(v));
        return v.get<std::string>();
    }

    std::string url(const json& v, const std::string& path) const {
        std::string s = string(v, path);
        std::string why;
        // An empty address passes unchecked, so a page can be left unset; other text must satisfy
        // is_web_url, whose reason goes into the error.
        if (!s.empty() && !is_web_url(s, &why))
            fail(path, "expected an http:// or https:// address (" + why + ")");
        return s;
    }

    int window_size(const json& v, const std::string& path) const {
        // A number written as 540.0 is a float to the JSON library and is refused here, although
        // its value is whole.
        if (!v.is_number_integer()) fail(path, "expected an integer, found " + type_name(v));
        // The range is checked in long long, before narrowing: 4294967836 would become 540 in a
        // 32-bit int, but here it is reported as out of range.
        const auto n = v.get<long long>();
        if (n < kMinWindow || n > kMaxWindow)
            fail(path, "expected " + std::to_string(kMinWindow) + " to " + std::to_string(kMaxWindow) +
                           " pixels, found " + std::to_string(n));
        return static_cast<int>(n);
    }

private:
    std::string source_;
};

void read_units(const Reader& r, const json& v, const std::string& path, AdUnitIds& u) {
    // Builds the handler for one unit id. It holds a reference to a member of u, which stays valid
    // because r.object runs the handlers before read_units returns.
    auto id = [&](std::string& field) {
        return [&r, &field](const json& x, const std::string& p) { field = r.string(x, p); };
    };
    r.object(v, path,
             {{"interstitial", id(u.interstitial)},
              {"resume_interstitial", id(u.resume_interstitial)},
              {"force_interstitial", id(u.force_interstitial)},
              {"rewarded", id(u.rewarded)},
              {"banner", id(u.banner)},
              {"top_banner", id(u.top_banner)},
              {"mrec", id(u.mrec)},
              {"app_open", id(u.app_open)}});
}

// Accepts exactly 16 hex digits in either case. The cast matters because isxdigit is undefined for
// negative char values.
bool is_hex_key(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Keys missing from the file leave their fields alone, which is what makes this a merge. Several
// handlers store a value before checking it, so after a throw s may hold the refused value; a
// caller that goes on using s must pass a copy, as apply_key_by_key does.
void Settings::apply(const json& file, const std::string& source, GameSettings& s) {
    Reader r(source);
    r.object(
        file, "",
        {{"ads",
          [&](const json& v, const std::string& p) {
              r.object(
                  v, p,
                  {{"sdk_key", [&](const json& x, const std::string& q) { s.ad_sdk_key = r.string(x, q); }},
                   {"mediation_platform",
                    [&](const json& x, const std::string& q) {
                        s.mediation_platform = r.string(x, q);
                        if (s.mediation_platform.empty()) r.fail(q, "expected a non-empty name");
                    }},
                   {"banner_position",
                    [&](const json& x, const std::string& q) {
                        s.banner_position = r.string(x, q);
                        // The parse only validates the name; the setting itself stays a string.
                        if (!parse_position(s.banner_position))
                            r.fail(q,
                                   "expected top, bottom, top_left, top_right, bottom_left, "
                                   "bottom_right or centre");
                    }},
                   {"units", [&](const json& x, const std::string& q) {
                        if (!x.is_object()) r.fail(q, "expected an object, found " + type_name(x));
                        // Network names are free, unlike the other keys. operator[] creates a
                        // missing entry and reuses an existing one, so a user file giving only one
                        // network's banner keeps that network's other ids from the assets file.
                        for (const auto& [network, units] : x.items())
                            read_units(r, units, q + "." + network, s.ad_units[network]);
                    }}});
          }},
         {"attribution",
          [&](const json& v, const std::string& p) {
              r.object(v, p, {{"app_key", [&](const json& x, const std::string& q) {
                                   s.attribution_app_key = r.string(x, q);
                                   // Empty is allowed and skips the format check.
                                   if (!s.attribution_app_key.empty() && !is_hex_key(s.attribution_app_key))
                                       r.fail(q, "expected 16 hexadecimal characters");
                               }}});
          }},
         {"pages",
          [&](const json& v, const std::string& p) {
              r.object(
                  v, p,
                  {{"developer",
                    [&](const json& x, const std::string& q) { s.developer_page_url = r.url(x, q); }},
                   {"privacy",
                    [&](const json& x, const std::string& q) { s.privacy_page_url = r.url(x, q); }},
                   {"store", [&](const json& x, const std::string& q) { s.store_page_url = r.url(x, q); }}});
          }},
         {"remote_config",
          [&](const json& v, const std::string& p) {
              r.object(v, p, {{"server_file", [&](const json& x, const std::string& q) {
                                   s.remote_config_server_file = r.string(x, q);
                                   if (!is_plain_file_name(s.remote_config_server_file))
                                       r.fail(q, "expected a plain file name (no folders)");
                               }}});
          }},
         {"window", [&](const json& v, const std::string& p) {
              r.object(v, p,
                       {{"width",
                         [&](const json& x, const std::string& q) { s.window_width = r.window_size(x, q); }},
                        {"height", [&](const json& x, const std::string& q) {
                             s.window_height = r.window_size(x, q);
                         }}});
          }}});
}

namespace {

json read_file(const fs::path& path) {
    std::string text;
    if (!read_text_file(path, text))
        throw SettingsError("settings file " + path.string() + ": cannot be read");
    return Settings::parse(text, path.string());
}

}  // namespace

json Settings::parse(const std::string& text, const std::string& source) {
    json out;
    std::string why;
    if (!parse_json(text, out, why))
        throw SettingsError("settings file " + source + ": not valid JSON: " + why);
    return out;
}

namespace {

std::string dotted(const json::json_pointer& at) {
    std::string out;
    // Builds the name from the last token backwards: /pages/store gives "store", then
    // "pages.store". The root pointer gives an empty string.
    for (json::json_pointer p = at; !p.empty(); p.pop_back()) out = p.back() + (out.empty() ? "" : "." + out);
    return out;
}

// Applies every leaf key of file on its own, so one bad key leaves the others standing.
void apply_key_by_key(const json& file, const json::json_pointer& at, const std::string& source,
                      GameSettings& s, std::vector<SettingsKeyError>& errors) {
    const json& node = file[at];
    // An empty object counts as a leaf, so an unknown key holding {} still reaches apply and is
    // reported instead of vanishing in the recursion.
    if (node.is_object() && !node.empty()) {
        for (const auto& [key, value] : node.items()) apply_key_by_key(file, at / key, source, s, errors);
        return;
    }
    json one = node;
    // apply expects a document from the root, so the leaf is wrapped in its parents again:
    // /window/width with 800 becomes {"window":{"width":800}}. At the root there is nothing to
    // wrap; a file that is just an array goes in whole and fails under the empty key.
    if (!at.empty()) {
        one = json::object();
        one[at] = node;
    }
    // on a copy: a value read before its check failed must not stay behind
    GameSettings trial = s;
    try {
        Settings::apply(one, source, trial);
        // Reached only when the key passed, so s gathers the good keys one after another.
        s = std::move(trial);
    } catch (const SettingsError& e) {
        errors.push_back({dotted(at), e.what()});
    }
}

}  // namespace

void Settings::apply_each_key(const json& file, const std::string& source, GameSettings& settings,
                              std::vector<SettingsKeyError>& errors) {
    apply_key_by_key(file, json::json_pointer(), source, settings, errors);
}

json Settings::read(const fs::path& file) {
    return read_file(file);
}

GameSettings Settings::load(const fs::path& assets_dir, const fs::path& config_dir,
                            std::vector<std::string>* user_errors) {
    GameSettings s;
    const fs::path base = assets_dir / "settings.json";
    // Errors in this file throw even when user_errors is given; only the user's file is treated
    // leniently.
    apply(read_file(base), base.string(), s);
    if (!config_dir.empty()) {
        const fs::path user = config_dir / "settings.json";
        std::error_code ec;
        // With the error_code overload a failed lookup gives false instead of throwing, so such a
        // file counts as absent.
        if (fs::exists(user, ec)) {
            if (!user_errors) {
                apply(read_file(user), user.string(), s);
            } else {
                // Bad keys are collected without throwing; this catch is for a file that cannot be
                // read or parsed, which adds one message and leaves the assets values standing.
                try {
                    std::vector<SettingsKeyError> errors;
                    apply_each_key(read_file(user), user.string(), s, errors);
                    for (auto& e : errors) user_errors->push_back(std::move(e.message));
                } catch (const SettingsError& e) {
                    user_errors->push_back(e.what());
                }
            }
        }
    }
    return s;
}

// A variable counts only when set, non-empty and absolute. HOME=/home/user gives
// /home/user/.config/chalkline; with neither usable, the empty path makes load skip the user's
// file.
fs::path Settings::default_config_dir() {
    // Relative values are invalid for these variables and are ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "chalkline";
    const char* home = std::getenv("HOME");
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".config" / "chalkline";
    return {};
}

}  // namespace cl
