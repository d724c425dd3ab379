/*
 * Builds tween states and lets callers steer them through the Tween handle. Each factory fills a
 * TweenState and registers it with TweenSystem, while start values wait until the tween first
 * runs. Handles share one state, so a change through one copy shows in the others. Adding a tween
 * to a sequence sets its parent, and from then on restart and change_end_value ignore it, because
 * the sequence drives its time.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_state.h"
#include "platform/tween/tween_system.h"

namespace cl {
namespace {

using Kind = TweenState::Kind;

// A tween with a target registers with that object's engine; one without uses the current engine,
// which may be null. A negative duration becomes 0.
TweenPtr make(Kind kind, GameObject* target, float duration) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->duration = std::max(0.0f, duration);
    if (target) {
        s->target = target;
        s->has_target = true;
    }
    TweenSystem::add(target ? &target->engine() : Engine::current_or_null(), s);
    return s;
}

TweenPtr make_to(Kind kind, GameObject& target, const glm::vec3& end, float duration) {
    TweenPtr s = make(kind, &target, duration);
    s->to = end;
    return s;
}

// a tween may join one sequence, before either has started
bool can_add(const TweenPtr& seq, const TweenPtr& t) {
    // These cases return quietly and must come first, since the next test reads through both
    // pointers.
    if (!seq || seq->kind != Kind::Sequence || !t) return false;
    if (seq->started || t->started || t->parent || t == seq || t->killed) {
        log::warning("tween sequence: elements must be added before it starts, each to one sequence only");
        return false;
    }
    return true;
}

// The span is read now, and the setters do not update length later, so give an element its delay
// and loops before adding it. With two appended spans of 0.4, the second starts at 0.4 and length
// is 0.8; max keeps a shorter joined element from pulling the end back.
void add_element(TweenState& seq, const TweenPtr& t, double at) {
    t->parent = &seq;
    seq.elements.push_back({t, at});
    seq.last_start = at;
    seq.length = std::max(seq.length, at + t->span());
}

}  // namespace

Tween Tween::move(GameObject& target, const glm::vec3& end, float duration, bool snapping) {
    TweenPtr s = make_to(Kind::Move, target, end, duration);
    s->snapping = snapping;
    return Tween(s);
}
Tween Tween::move_local(GameObject& target, const glm::vec3& end, float duration) {
    return Tween(make_to(Kind::MoveLocal, target, end, duration));
}
Tween Tween::rotate(GameObject& target, const glm::vec3& end_euler, float duration) {
    return Tween(make_to(Kind::Rotate, target, end_euler, duration));
}
Tween Tween::scale(GameObject& target, const glm::vec3& end, float duration) {
    return Tween(make_to(Kind::Scale, target, end, duration));
}
Tween Tween::jump(GameObject& target, const glm::vec3& end, float power, int jumps, float duration) {
    TweenPtr s = make_to(Kind::Jump, target, end, duration);
    s->power = power;
    // With 0 jumps apply_fraction would never raise the object off the straight line.
    s->jumps = std::max(1, jumps);
    return Tween(s);
}
Tween Tween::value(float from, float to, float duration, std::function<void(float)> setter,
                   GameObject* owner) {
    TweenPtr s = make(Kind::Value, owner, duration);
    s->from.x = from;
    // Seeded so that change_end_value can snap to a sensible start even before the first update.
    s->value = from;
    s->to.x = to;
    s->setter = std::move(setter);
    return Tween(s);
}
Tween Tween::sequence() {
    TweenPtr s = make(Kind::Sequence, nullptr, 0.0f);
    s->ease_type = Ease::Linear;  // a sequence runs its timeline straight unless told otherwise
    return Tween(s);
}

Tween& Tween::set_ease(Ease e) {
    if (s_) s_->ease_type = e;
    return *this;
}
Tween& Tween::set_delay(float seconds) {
    if (s_ && !s_->started) s_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::set_auto_kill(bool k) {
    if (s_) s_->auto_kill = k;
    return *this;
}
Tween& Tween::set_real_time(bool real) {
    if (s_) s_->real_time = real;
    return *this;
}
Tween& Tween::set_loops(int loops) {
    // Any negative count becomes -1, which advance treats as endless; 0 becomes a single pass.
    if (s_) s_->loops = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}
Tween& Tween::on_complete(std::function<void()> fn) {
    if (s_) s_->completed = std::move(fn);
    return *this;
}
Tween& Tween::append(const Tween& t) {
    if (can_add(s_, t.s_)) add_element(*s_, t.s_, s_->length);
    return *this;
}
Tween& Tween::join(const Tween& t) {
    if (can_add(s_, t.s_)) add_element(*s_, t.s_, s_->last_start);
    return *this;
}
Tween& Tween::append_interval(float seconds) {
    if (s_ && s_->kind == Kind::Sequence && !s_->started) {
        // A join after the gap starts with the gap, not after it: from length 0.4, an interval of
        // 0.2 puts a join at 0.4 and the next append at 0.6.
        s_->last_start = s_->length;
        s_->length += std::max(0.0f, seconds);
    }
    return *this;
}

void Tween::change_end_value(const glm::vec3& end, bool snap_start) {
    if (!is_active() || s_->parent || s_->kind == Kind::Sequence) return;
    if (s_->kind == Kind::Value) {
        change_end_value(end.x, snap_start);
        return;
    }
    s_->to = end;
    if (snap_start) {
        // Reads the target's present state as the new start and, for a rotation, works out the
        // route again.
        tween_ops::start(*s_);
    } else if (s_->kind == Kind::Rotate && s_->started) {
        // keep the old start, re-route to the new end
        const glm::vec3 d = s_->to - s_->from;
        // remainder gives the nearest equivalent turn, so 270 degrees becomes -90.
        s_->delta = {std::remainder(d.x, 360.0f), std::remainder(d.y, 360.0f), std::remainder(d.z, 360.0f)};
    }
    s_->elapsed = 0.0;
    // Counts the delay as already spent, so the new move begins at once; restart does the
    // opposite.
    s_->delay_elapsed = s_->delay;
    s_->loops_done = 0;
    s_->complete = false;
    s_->playing = true;
}

void Tween::change_end_value(float end, bool snap_start) {
    if (!is_active() || s_->parent || s_->kind != Kind::Value) return;
    s_->to.x = end;
    if (snap_start) {
        s_->from.x = s_->value;
        // Stands in for start, which has no target value to read for this kind.
        s_->started = true;
    }
    s_->elapsed = 0.0;
    s_->delay_elapsed = s_->delay;
    s_->loops_done = 0;
    s_->complete = false;
    s_->playing = true;
}

void Tween::restart() {
    if (!is_active() || s_->parent) return;
    // The recorded start values are kept, so a target moved since then goes back to where the
    // tween first began.
    tween_ops::rewind(*s_);
    s_->delay_elapsed = 0.0;
    s_->complete = false;
    s_->playing = true;
}

void Tween::kill(bool complete) {
    if (!is_active()) return;
    if (complete && !s_->complete) {
        tween_ops::go_to_end(*s_);
        s_->complete = true;
        // Set before the callback, so code it runs already sees the tween as inactive and a nested
        // kill returns early.
        s_->killed = true;
        tween_ops::fire_complete(*s_);
    }
    s_->killed = true;
}

void Tween::pause() {
    if (s_) s_->playing = false;
}
void Tween::play() {
    if (s_) s_->playing = true;
}
bool Tween::is_active() const {
    return s_ && !s_->killed;
}
bool Tween::is_playing() const {
    return is_active() && s_->playing && !s_->complete;
}
bool Tween::is_complete() const {
    // Does not look at killed, so a finished tween still counts as complete after being killed.
    return s_ && s_->complete;
}
float Tween::elapsed() const {
    // Time within the current loop, since advance takes off the length of each finished one.
    return s_ ? static_cast<float>(s_->elapsed) : 0.0f;
}
float Tween::duration() const {
    return s_ ? static_cast<float>(s_->loop_length()) : 0.0f;
}

}  // namespace cl
