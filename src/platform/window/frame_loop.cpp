#include "platform/window/frame_loop.h"

#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace cl {

#ifdef __EMSCRIPTEN__
namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

void page_frame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const std::unique_ptr<Loop> owned(loop);
    if (owned->done) owned->done();
}
}  // namespace

void run_frame_loop(std::function<bool()> frame, std::function<void()> done) {
    // fps 0: the browser's requestAnimationFrame paces it; the call returns and main() ends, the page runs on
    emscripten_set_main_loop_arg(page_frame, new Loop{std::move(frame), std::move(done)}, 0, 0);
}

bool frame_loop_returns_early() {
    return true;
}
#else
void run_frame_loop(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    if (done) done();
}

bool frame_loop_returns_early() {
    return false;
}
#endif

}  // namespace cl
