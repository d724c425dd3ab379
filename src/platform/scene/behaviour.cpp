/*
 * Passes a behaviour's requests on to its object and the engine, which runs the callbacks and
 * routines. Most of it goes through object_, which must be set first; is_active_and_enabled() and
 * set_enabled() also work without one.
 */
#include "platform/scene/behaviour.h"

#include <atomic>

#include "platform/scene/engine.h"

namespace cl {

Behaviour::~Behaviour() = default;

std::uint32_t next_behaviour_type_id() {
    static std::atomic<std::uint32_t> next{0};
    return next++;
}

Transform& Behaviour::transform() const {
    return object_->transform();
}
Engine& Behaviour::engine() const {
    return object_->engine();
}

bool Behaviour::is_active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy() && alive();
}

void Behaviour::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // Before awake, or on a hidden object, just the flag changes and no callback runs here.
    if (!object_ || !object_->active_in_hierarchy() || !awakened_) return;
    if (e)
        engine().call_enable(*this);
    else
        engine().call_disable(*this);
}

RoutineHandle Behaviour::start_routine(Routine r) {
    return engine().routines().start(*this, std::move(r));
}

void Behaviour::stop_routine(RoutineHandle& h) {
    engine().routines().stop(h);
    // Clears the caller's handle so that it no longer refers to the stopped routine.
    h = {};
}

bool Behaviour::routine_running(RoutineHandle h) const {
    return engine().routines().is_running(h);
}

void Behaviour::stop_all_routines() {
    engine().routines().stop_all(*this);
}

}  // namespace cl
