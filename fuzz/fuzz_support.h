#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/engine.h"

namespace cl::fuzz {

// A headless engine over the real assets with nothing on disk, every behaviour and system installed.
std::unique_ptr<Engine> make_engine();
// The assets folder of this checkout.
std::string assets_dir();
inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace cl::fuzz
