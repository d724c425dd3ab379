#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cl {

class Engine;

// 64-bit FNV-1a, fed piece by piece.
class Fnv1a {
public:
    void add(const void* data, std::size_t size);
    void add(std::string_view text) {
        add(text.data(), text.size());
        add_byte(0);  // so "ab"+"c" and "a"+"bc" differ
    }
    template <class T>
    void add_value(const T& v) {
        add(&v, sizeof v);
    }
    std::uint64_t value() const { return h_; }

private:
    void add_byte(unsigned char b) {
        h_ ^= b;
        h_ *= 0x100000001b3ull;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// One number for the state of a run: the active scene, the frame, every preference, every live object's
// path, active flag and local transform (bit for bit), and the random generator's words. Two runs that
// agree on it agree frame for frame on everything a player could see or keep.
std::uint64_t state_hash(Engine& engine);
// the hash as 16 lower-case hex digits
std::string hash_text(std::uint64_t hash);

}  // namespace cl
