#pragma once
#include <array>
#include <cstdint>
#include <filesystem>

namespace cl {

// Which layers collide: all pairs except those listed under "ignore_collisions" in assets/layers.json.
class LayerMatrix {
public:
    static constexpr int kMaxLayers = 32;
    LayerMatrix();
    // reads the matrix; a missing file keeps everything colliding, a malformed one logs a clear error
    void load(const std::filesystem::path& layers_json);
    // whether colliders on layers a and b touch (true for layers outside 0..31)
    bool collides(int a, int b) const;
    // both ways round
    void set_collides(int a, int b, bool c);
    // layers that layer `l` collides with, as bits
    std::uint32_t row(int l) const;

private:
    std::array<std::uint32_t, kMaxLayers> rows_{};
};

}  // namespace cl
