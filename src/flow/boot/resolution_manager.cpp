/*
 * Chooses a screen size from physical memory at start and records it as a request in the engine's
 * run state, which the ResolutionManagers of that engine share. The toggle and the presets go
 * through SetResolution too, and it raises the serial, so a reader can tell a new request from an
 * old one of the same size.
 */
#include "flow/boot/resolution_manager.h"

#include <unistd.h>

#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

namespace {
struct ScreenState {
    ScreenRequest requested;
    int memory_mb_override = -1;
};
}  // namespace

ScreenRequest& ResolutionManager::requested_window_size(Engine& engine) {
    return engine.run_state<ScreenState>().requested;
}

int& ResolutionManager::memory_mb_override(Engine& engine) {
    return engine.run_state<ScreenState>().memory_mb_override;
}

// The bounds are exclusive: 2047 MB gives 400x800, 2048 gives 720x1280 and 4000 gives 1080x1920.
glm::ivec2 ResolutionManager::size_for_memory(long long memory_mb) {
    if (memory_mb < 2048) return {400, 800};
    if (memory_mb < 4000) return {720, 1280};
    return {1080, 1920};
}

long long ResolutionManager::system_memory_mb(Engine& engine) {
    if (const int mb = memory_mb_override(engine); mb >= 0) return mb;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot tell; the resulting 0 MB leads to the smallest
    // size.
    if (pages <= 0 || page_size <= 0) return 0;
    // Widened before the multiply, because the byte count can pass what a 32-bit long holds.
    return static_cast<long long>(pages) * page_size / (1024 * 1024);
}

void ResolutionManager::describe(Fields& f) {
    f.field("resolution", resolution);
    f.action("ChangeResolution", &ResolutionManager::ChangeResolution)
        .action("ResolutionHigh", &ResolutionManager::ResolutionHigh)
        .action("ResolutionMid", &ResolutionManager::ResolutionMid)
        .action("ResolutionLow", &ResolutionManager::ResolutionLow);
}

void ResolutionManager::start() {
    const glm::ivec2 size = size_for_memory(system_memory_mb(engine()));
    SetResolution(size.x, size.y);
}

void ResolutionManager::SetResolution(int width, int height) {
    ScreenRequest& r = requested_window_size(engine());
    // The old serial is read before the assignment replaces the request, so the count goes on.
    r = {width, height, true, r.serial + 1};
}

// The flag picks the next size and then flips: from its default of true, the first press asks for
// 1280x720 and the second for 1920x1080.
void ResolutionManager::ChangeResolution() {
    if (resolution) {
        SetResolution(1280, 720);
        resolution = false;
    } else {
        SetResolution(1920, 1080);
        resolution = true;
    }
}

// the three presets share one size until distinct ones are chosen
void ResolutionManager::ResolutionHigh() {
    SetResolution(1280, 720);
}
void ResolutionManager::ResolutionMid() {
    SetResolution(1280, 720);
}
void ResolutionManager::ResolutionLow() {
    SetResolution(1280, 720);
}

}  // namespace cl
