#pragma once
#include <cstddef>

namespace cl {

// bytes of this process's memory that are in RAM now; 0 where the system does not tell
std::size_t resident_bytes();

}  // namespace cl
