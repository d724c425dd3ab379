#include "platform/core/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace cl {

namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void on_stop_signal(int sig) {
    if (g_signal == 0) g_signal = sig;
}
}  // namespace

void catch_stop_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    // no SA_RESTART: a read blocked on standard input returns, so the runner sees the stop at once
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
}

int stop_signal() {
    return g_signal;
}

}  // namespace cl
