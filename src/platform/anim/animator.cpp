/*
 * Tracks which named state plays and how many seconds it has run. play() only records a request;
 * the next advance() applies the latest one, then moves the time on. Names are kept once each, so
 * requests and the current state compare by pointer. The enable and disable hooks decide when the
 * state falls back to default_state.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_set>

#include "platform/anim/animation_system.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace cl {

namespace {
// one copy of each name ever asked for; a set's nodes keep their addresses
const std::string* stored_name(std::string_view name) {
    static std::mutex lock;
    // Nothing is erased, so an address handed out stays valid and equal text gives the same
    // address.
    static std::unordered_set<std::string> names;
    const std::lock_guard<std::mutex> hold(lock);
    return &*names.emplace(name).first;
}
}  // namespace

StateName::StateName(std::string_view name) : name_(stored_name(name)) {}

void Animator::play(const std::string& state, int /*layer*/, float normalized_time) {
    // one layer: -1 and 0 both mean it. A character asks for the same state every frame: the name asked
    // for last passed this check already
    if (requested_ && !requested_->empty() && state == *requested_) {
        request(requested_, normalized_time);
        return;
    }
    if (!has_state(state)) {
        log::warning("Animator on '" + game_object().path() + "': no state named '" + state + "'");
        return;
    }
    request(stored_name(state), normalized_time);
}

void Animator::play(const StateName& state, int /*layer*/, float normalized_time) {
    // The name accepted last skips the list search, so a later change to `states` is not noticed
    // while the same name repeats.
    if ((!requested_ || requested_->empty() || state.id() != requested_) && !has_state(state.str())) {
        log::warning("Animator on '" + game_object().path() + "': no state named '" + state.str() + "'");
        return;
    }
    request(state.id(), normalized_time);
}

void Animator::request(const std::string* state, float normalized_time) {
    // requested_ stays set after advance() has used it; the shortcuts in play() depend on that.
    requested_ = state;
    requested_time_ = normalized_time;
    has_request_ = true;
}

bool Animator::has_state(const std::string& name) const {
    return states.empty() || std::find(states.begin(), states.end(), name) != states.end();
}

bool Animator::is_looping(const std::string& name) const {
    return std::find(looping.begin(), looping.end(), name) != looping.end();
}

float Animator::normalized_time() const {
    // A length of zero or less counts as one finished cycle. With time_ 2.5 and length 1, a
    // looping state gives 2.5, another gives 1.
    const float cycles = state_length > 0.0f ? time_ / state_length : 1.0f;
    return is_looping(current_) ? cycles : std::min(cycles, 1.0f);
}

float Animator::cycle_fraction() const {
    const float n = normalized_time();
    if (!is_looping(current_)) return n;
    return n - std::floor(n);
}

void Animator::advance(float dt) {
    if (has_request_) {
        has_request_ = false;
        // reset_to_default() and describe() leave the pointer null, so it is looked up again
        // before the comparison below.
        if (!current_id_) current_id_ = stored_name(current_);
        if (requested_ != current_id_ || requested_time_ >= 0.0f) {
            current_ = *requested_;
            current_id_ = requested_;
            // A start of 0.5 with state_length 2 sets time_ to 1 second; a negative start means 0.
            float n = std::max(0.0f, requested_time_);
            if (!is_looping(current_)) n = std::min(n, 1.0f);
            time_ = n * state_length;
        }
    }
    time_ += dt * speed_;
}

void Animator::reset_to_default() {
    current_ = default_state;
    current_id_ = nullptr;
    time_ = 0.0f;
}

void Animator::describe(Fields& f) {
    current_id_ = nullptr;  // the fields may write the state
    f.field("states", states)
        .field("default_state", default_state)
        .field("looping", looping)
        .field("state_length", state_length)
        .field("keep_state_on_hide", keep_state_on_hide)
        .field("state", current_)
        .field("time_in_state", time_)
        .field("speed", speed_);
}

void Animator::awake() {
    reset_to_default();
    if (auto* sys = engine().system<AnimationSystem>()) sys->add(this);
}

void Animator::on_enable() {
    // coming back after a component disable starts over; after a hide the state was already settled
    if (disabled_as_component_) reset_to_default();
    disabled_as_component_ = false;
}

void Animator::on_disable() {
    // Still active in the hierarchy means only the component was switched off. A hide instead
    // resets at once and drops a pending request, so it cannot override the default on return.
    if (game_object().active_in_hierarchy()) {
        disabled_as_component_ = true;  // the pose holds until enabled again
    } else if (!keep_state_on_hide) {
        reset_to_default();
        has_request_ = false;
    }
}

}  // namespace cl
