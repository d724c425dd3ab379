/*
 * Holds one process-wide table that maps layer names to indices and back, starting from built-in
 * names that a successful load replaces as a whole.
 */
#include "platform/scene/layers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scene/json_reader.h"

namespace cl {

Layers& Layers::instance() {
    static Layers l;
    return l;
}

void Layers::load(const std::filesystem::path& assets_dir) {
    const auto path = assets_dir / "layers.json";
    // loaded_from_ is set only after success, so the same file isn't read twice, but a failed load
    // is tried again on the next call.
    if (path == loaded_from_) return;
    if (!std::filesystem::exists(path)) return;  // the built-in names serve
    nlohmann::json j;
    std::string why;
    if (!read_json_file(path, j, why) || !j.contains("layers") || !j["layers"].is_array()) {
        log::error("layers.json: expected an object with a \"layers\" array of names");
        return;
    }
    // Names gather in a local list, so a bad entry halfway leaves the current table whole.
    std::vector<std::string> names;
    for (auto& n : j["layers"]) {
        if (!n.is_string()) {
            log::error("layers.json: layers: expected names (strings)");
            return;
        }
        names.push_back(n.get<std::string>());
    }
    names_ = std::move(names);
    loaded_from_ = path;
}

int Layers::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::name_of(int index) const {
    // Gives an out-of-range index a lasting string to refer to, since the result is a reference.
    static const std::string none;
    return index >= 0 && index < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(index)]
                                                                 : none;
}

}  // namespace cl
