#pragma once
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

private:
    std::uint32_t s_[4];
};

}  // namespace cl
