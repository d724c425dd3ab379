/*
 * Expands a 64-bit seed into four state words and derives every draw from next_u32, so the
 * sequence depends on the seed and on how many draws came before. An integer range with equal
 * bounds takes no draw; the other calls take one each.
 */
#include "platform/core/random.h"

namespace cl {

void Random::seed_with(std::uint64_t seed) {
    // splitmix64 spreads any seed over the four words; an all-zero state would stick at zero
    auto mix = [&seed]() {
        std::uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    const std::uint64_t a = mix(), b = mix();
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    // The forced low bit keeps this word nonzero for any seed.
    s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t Random::next_u32() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int Random::range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        // Widening first keeps a span such as INT_MIN to INT_MAX from overflowing int.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(next_u32() % span));
    }
    // reversed: (max, min], e.g. (-2, -5) gives -2, -3 or -4
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(next_u32() % span));
}

float Random::value() {
    // 24 bits fit a float exactly, and dividing by their maximum makes 1 reachable.
    return static_cast<float>(next_u32() & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Random::range(float min, float max) {
    if (min > max) {
        const float t = min;
        min = max;
        max = t;
    }
    return min + (max - min) * value();
}

}  // namespace cl
