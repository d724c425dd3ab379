/*
 * Answers game code's clock questions from the current engine's time state on every call and holds
 * nothing itself; inside a fixed step, delta_time and time switch to the step length and the
 * physics clock, so callers need not ask which update they are in.
 */
#include "platform/time/time.h"

#include "platform/scene/engine.h"

namespace cl {

float Time::delta_time() {
    const TimeState& t = Engine::current().time();
    return t.in_fixed_step ? Engine::current().config().fixed_step : t.delta;
}
float Time::unscaled_delta_time() {
    return Engine::current().time().unscaled_delta;
}
double Time::time() {
    const TimeState& t = Engine::current().time();
    return t.in_fixed_step ? t.fixed : t.game;
}
double Time::real_time() {
    return Engine::current().time().real;
}
float Time::fixed_delta_time() {
    return Engine::current().config().fixed_step;
}
float Time::time_scale() {
    return Engine::current().time().scale;
}
void Time::set_time_scale(float s) {
    Engine::current().set_time_scale(s);
}
std::uint64_t Time::frame_count() {
    return Engine::current().time().frame;
}

}  // namespace cl
