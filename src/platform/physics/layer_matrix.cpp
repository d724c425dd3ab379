/*
 * Stores which layers collide as one bit mask per layer, all bits set by default, and clears bits
 * for the pairs listed in a JSON file. A missing or malformed file leaves everything colliding,
 * while a bad entry is logged and skipped without losing the others.
 */
#include "platform/physics/layer_matrix.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/layers.h"

namespace cl {

LayerMatrix::LayerMatrix() {
    rows_.fill(~0u);
}

bool LayerMatrix::collides(int a, int b) const {
    // Unknown layers collide, in line with the default.
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return true;
    return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void LayerMatrix::set_collides(int a, int b, bool c) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    // Both directions are written to keep the matrix symmetric: ignoring 8 and 9 clears bit 9 of
    // row 8 and bit 8 of row 9.
    auto set = [&](int x, int y) {
        auto& r = rows_[static_cast<std::size_t>(x)];
        r = c ? (r | (1u << y)) : (r & ~(1u << y));
    };
    set(a, b);
    set(b, a);
}

std::uint32_t LayerMatrix::row(int l) const {
    return l >= 0 && l < kMaxLayers ? rows_[static_cast<std::size_t>(l)] : ~0u;
}

void LayerMatrix::load(const std::filesystem::path& file) {
    // Pairs from an earlier load must not linger.
    rows_.fill(~0u);
    if (!std::filesystem::exists(file)) return;
    nlohmann::json j;
    std::string why;
    if (!read_json_file(file, j, why) || !j.is_object()) {
        log::error("layers.json: not valid JSON; every layer collides with every other");
        return;
    }
    if (!j.contains("ignore_collisions")) return;
    const auto& list = j["ignore_collisions"];
    if (!list.is_array()) {
        log::error("layers.json: ignore_collisions: expected an array of [layer, layer] pairs");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        const std::string where = "layers.json: ignore_collisions[" + std::to_string(i) + "]: ";
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
            log::error(where + "expected a pair of layer names");
            continue;
        }
        const int a = Layers::instance().index_of(p[0].get<std::string>());
        const int b = Layers::instance().index_of(p[1].get<std::string>());
        if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) {
            // Names the first layer if that one is unknown, otherwise the second.
            log::error(where + "no layer named \"" + p[a < 0 ? 0 : 1].get<std::string>() + "\"");
            continue;
        }
        set_collides(a, b, false);
    }
}

}  // namespace cl
