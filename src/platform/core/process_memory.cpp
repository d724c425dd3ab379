/*
 * Reads the process's resident size from /proc and trims the heap; without glibc the trim does
 * nothing.
 */
#include "platform/core/process_memory.h"

#include <cstdio>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace cl {

std::size_t resident_bytes() {
    // statm: total and resident size in pages
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long total = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &total, &resident);
    std::fclose(f);
    if (read != 2) return 0;
    // With pages of 4096 bytes, a resident count of 1000 gives 4096000.
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace cl
