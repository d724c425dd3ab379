#pragma once
#include <functional>

namespace cl {

// Runs frame() until it returns false, then done(). On the desktop this is a plain loop and returns when
// done() has run. In the browser the page calls frame() once per animation frame: run_frame_loop returns
// at once, so both functions must own (or share) whatever they use.
void run_frame_loop(std::function<bool()> frame, std::function<void()> done);

// true when run_frame_loop returns before the frames have run (the browser)
bool frame_loop_returns_early();

}  // namespace cl
