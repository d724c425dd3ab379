#pragma once

namespace cl {

// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the run to stop instead of killing it: the loops end at the next
// frame (a blocked read of a script returns), the store is saved and the log flushed as at any end, and
// the run exits 128 + the signal. A second such signal kills at once, for a run that no longer polls.
void catch_stop_signals();
// the signal that asked the run to stop; 0 when none came
int stop_signal();

}  // namespace cl
