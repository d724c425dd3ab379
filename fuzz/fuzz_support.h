#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/engine.h"

namespace cl::fuzz {

// A headless engine over an assets folder with nothing on disk, every behaviour and system installed.
std::unique_ptr<Engine> make_engine(const std::string& assets);
// The assets folder of this checkout, and the small scenes of the tests (quick to load many times).
std::string assets_dir();
std::string fixture_assets_dir();
inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace cl::fuzz
