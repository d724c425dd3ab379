#pragma once
#include <array>
#include <cstdint>

namespace cl {

// The engine's one uniform generator (xorshift128), seedable for reproducible runs.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { seed_with(seed); }
    void seed_with(std::uint64_t seed);
    // min <= r < max; min == max gives min; min > max gives a value in (max, min]
    int range(int min, int max);
    // min <= r <= max, both ends included; reversed bounds are swapped
    float range(float min, float max);
    // in [0, 1]
    float value();
    std::uint32_t next_u32();
    // the four words of the generator, for state hashes
    std::array<std::uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }

private:
    std::uint32_t s_[4];
};

}  // namespace cl
