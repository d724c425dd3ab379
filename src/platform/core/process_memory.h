#pragma once
#include <cstddef>

namespace cl {

// bytes of this process's memory that are in RAM now; 0 where the system does not tell
std::size_t resident_bytes();
// hands the heap's free pages back to the system (what freed objects left scattered between live ones)
void release_free_memory();

}  // namespace cl
