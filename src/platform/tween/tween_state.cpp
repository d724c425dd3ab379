/*
 * Carries a tween through time and writes the result to its target. advance spends the delay,
 * calls start once to record the start values, adds the time, wraps loops and passes the position
 * to set_time, which applies the ease. A sequence's elements are not advanced; seek_sequence
 * places each one from the sequence's own clock and fires its callback. For the tween it is given,
 * advance only returns true on completion and leaves the callback to its caller. A lost target
 * marks the tween killed instead of being written to.
 */
#include "platform/tween/tween_state.h"

#include <cmath>

#include "platform/scene/game_object.h"

namespace cl::tween_ops {
namespace {

// frame times summed in floats land a hair short of a duration
constexpr double kEps = 1e-5;

// fmod keeps the sign and leaves less than a full turn, and one correction then brings it within
// 180 either way: from 350 to 10 is -340, which becomes 20.
float shortest_degrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// a turn of `radians` about x (0), y (1) or z (2), as glm::angleAxis builds it, with one sincos
glm::quat axis_turn(float radians, int axis) {
    float sn, cs;
    ::sincosf(radians * 0.5f, &sn, &cs);
    glm::quat q(cs, 0.0f, 0.0f, 0.0f);
    q[axis] = sn;
    return q;
}

glm::vec3 snapped(const TweenState& s, const glm::vec3& p) {
    return s.snapping ? glm::round(p) : p;
}

void seek_sequence(TweenState& seq, double t);

void apply_fraction(TweenState& s, float tf) {
    const float e = ease(s.ease_type, tf);
    // Null for a tween without a target; only Value and Sequence may have none, and neither uses
    // it.
    Transform* tr = s.has_target ? &s.target->transform() : nullptr;
    switch (s.kind) {
        case TweenState::Kind::Move:
            tr->set_position(snapped(s, s.from + (s.to - s.from) * e));
            break;
        case TweenState::Kind::MoveLocal:
            tr->set_local_position(s.from + (s.to - s.from) * e);
            break;
        case TweenState::Kind::Scale:
            tr->set_local_scale(s.from + (s.to - s.from) * e);
            break;
        case TweenState::Kind::Rotate: {
            // as quat_from_euler (z, then x, then y), redoing only the axes that move
            const glm::vec3 a = glm::radians(s.from + s.delta * e);
            // An axis that does not turn reuses the quaternion start stored for it.
            const glm::quat qy = s.delta.y != 0.0f ? axis_turn(a.y, 1) : s.ry;
            if (s.delta.x == 0.0f && s.delta.z == 0.0f) {  // a pure turn about y, the usual case
                tr->set_rotation(qy * s.rxz);
                break;
            }
            const glm::quat qx = s.delta.x != 0.0f ? axis_turn(a.x, 0) : s.rx;
            const glm::quat qz = s.delta.z != 0.0f ? axis_turn(a.z, 2) : s.rz;
            tr->set_rotation(qy * qx * qz);
            break;
        }
        case TweenState::Kind::Jump: {
            glm::vec3 p = s.from + (s.to - s.from) * e;
            const float u = e * static_cast<float>(s.jumps);
            const float arc = u - std::floor(u);  // each jump rises quad-out and falls quad-in
            // The parabola peaks at 1 when arc is 0.5, so with 2 jumps e = 0.25 lifts by the full
            // power. The range test stops eases that overshoot from adding hops before the first
            // or after the last.
            if (u > 0.0f && u < static_cast<float>(s.jumps)) p.y += s.power * 4.0f * arc * (1.0f - arc);
            tr->set_position(snapped(s, p));
            break;
        }
        case TweenState::Kind::Value:
            s.value = s.from.x + (s.to.x - s.from.x) * e;
            if (s.setter) s.setter(s.value);
            break;
        case TweenState::Kind::Sequence:
            break;
    }
}

// Writes the end value itself rather than the eased one, so rounding cannot leave the target
// slightly off.
void apply_end(TweenState& s) {
    Transform* tr = s.has_target ? &s.target->transform() : nullptr;
    switch (s.kind) {
        case TweenState::Kind::Move:
        case TweenState::Kind::Jump:
            tr->set_position(snapped(s, s.to));
            break;
        case TweenState::Kind::MoveLocal:
            tr->set_local_position(s.to);
            break;
        case TweenState::Kind::Scale:
            tr->set_local_scale(s.to);
            break;
        case TweenState::Kind::Rotate:
            tr->set_euler_angles(s.to);
            break;
        case TweenState::Kind::Value:
            s.value = s.to.x;
            if (s.setter) s.setter(s.value);
            break;
        case TweenState::Kind::Sequence:
            seek_sequence(s, s.length);
            break;
    }
}

// every element to where it is `t` seconds into the sequence, oldest first
void seek_sequence(TweenState& seq, double t) {
    for (std::size_t i = 0; i < seq.elements.size(); ++i) {
        TweenState& c = *seq.elements[i].tween;
        // A complete element is left alone, so its callback fires once per pass; rewind clears the
        // flag for the next.
        if (c.killed || c.complete) continue;
        if (c.target_lost()) {
            c.killed = true;
            continue;
        }
        const double local = t - seq.elements[i].at - c.delay;
        if (local < 0.0) continue;
        // Started only when its time comes, after earlier elements have been placed, so a second
        // move on the same object begins where the first ended.
        if (!c.started) start(c);
        const double len = c.loop_length();
        // An endless element counts as one pass here, otherwise it could never complete.
        const double total = len * (c.loops > 1 ? c.loops : 1);
        if (local >= total - kEps) {
            go_to_end(c);
            c.complete = true;
            fire_complete(c);
        } else {
            // With a loop of 0.4 played twice, 0.5 seconds in lands 0.1 into the second loop.
            set_time(c, len > 0.0 ? std::fmod(local, len) : 0.0);
        }
    }
}

}  // namespace

void start(TweenState& s) {
    s.started = true;
    if (s.target_lost()) {
        s.killed = true;
        return;
    }
    Transform* tr = s.has_target ? &s.target->transform() : nullptr;
    switch (s.kind) {
        case TweenState::Kind::Move:
        case TweenState::Kind::Jump:
            s.from = tr->position();
            break;
        case TweenState::Kind::MoveLocal:
            s.from = tr->local_position();
            break;
        case TweenState::Kind::Scale:
            s.from = tr->local_scale();
            break;
        case TweenState::Kind::Rotate: {
            s.from = tr->euler_angles();
            const glm::vec3 d = s.to - s.from;
            s.delta = {shortest_degrees(d.x), shortest_degrees(d.y), shortest_degrees(d.z)};
            const glm::vec3 a = glm::radians(s.from);
            s.rx = glm::angleAxis(a.x, glm::vec3(1, 0, 0));
            s.ry = glm::angleAxis(a.y, glm::vec3(0, 1, 0));
            s.rz = glm::angleAxis(a.z, glm::vec3(0, 0, 1));
            // Stored because a turn about y alone needs just this product behind the new y
            // rotation.
            s.rxz = s.rx * s.rz;
            break;
        }
        case TweenState::Kind::Value:
        case TweenState::Kind::Sequence:
            break;
    }
}

void set_time(TweenState& s, double t) {
    if (s.target_lost()) {
        s.killed = true;
        return;
    }
    const double len = s.loop_length();
    if (s.kind == TweenState::Kind::Sequence) {
        // a sequence's ease bends its whole timeline
        if (s.ease_type != Ease::Linear && len > 0.0)
            t = len * ease(s.ease_type, static_cast<float>(t / len));
        seek_sequence(s, t);
        return;
    }
    // A zero-length tween counts as fraction 1, so it shows its end.
    apply_fraction(s, len > 0.0 ? static_cast<float>(t / len) : 1.0f);
}

void go_to_end(TweenState& s) {
    if (s.target_lost()) {
        s.killed = true;
        return;
    }
    // Records the start even when jumping straight to the end, because a later rewind returns to
    // it.
    if (!s.started) start(s);
    apply_end(s);
}

// Leaves started and the recorded start values as they are, and does not touch the delay; restart
// resets that itself.
void rewind(TweenState& s) {
    if (s.kind == TweenState::Kind::Sequence) {
        // latest first, so the earliest element's start value wins on a shared target
        for (auto it = s.elements.rbegin(); it != s.elements.rend(); ++it) {
            TweenState& c = *it->tween;
            if (c.killed) continue;
            if (c.started) rewind(c);
            c.complete = false;
        }
    } else if (s.started && !s.target_lost()) {
        set_time(s, 0.0);
    }
    s.elapsed = 0.0;
    s.loops_done = 0;
}

bool advance(TweenState& s, double dt) {
    if (s.delay_elapsed < s.delay) {
        s.delay_elapsed += dt;
        if (s.delay_elapsed < s.delay - kEps) return false;
        // Time left over from the delay goes into the tween: with a delay of 0.5, 0.49 already
        // spent and a dt of 0.02, it begins 0.01 in.
        dt = s.delay_elapsed - s.delay;
        s.delay_elapsed = s.delay;
    }
    if (!s.started) {
        start(s);
        if (s.killed) return false;
    }
    s.elapsed += dt;
    const double len = s.loop_length();
    // One long frame may cross several loops: with a length of 0.4, 3 loops and 0.9 elapsed, two
    // are taken off and 0.1 remains in the third.
    while (s.elapsed >= len - kEps) {
        if (s.loops < 0 || s.loops_done + 1 < s.loops) {
            ++s.loops_done;
            if (s.kind == TweenState::Kind::Sequence) {
                // Finishes the pass first, so elements not yet at their end reach it and fire
                // their callbacks before being rewound.
                seek_sequence(s, len);
                // rewind zeroes both the loop count and the elapsed time, so they are saved and
                // put back around it.
                const int done = s.loops_done;
                const double carry = s.elapsed - len;
                rewind(s);
                s.loops_done = done;
                s.elapsed = carry;
            } else {
                s.elapsed -= len;
            }
            if (len <= kEps) {  // a zero-length loop forever: once a frame is enough
                s.elapsed = 0.0;
                break;
            }
            continue;
        }
        s.elapsed = len;
        go_to_end(s);
        if (s.killed) return false;
        s.complete = true;
        return true;
    }
    set_time(s, s.elapsed);
    return false;
}

void fire_complete(TweenState& s) {
    if (!s.completed) return;
    auto fn = s.completed;  // the callback may replace itself
    fn();
}

}  // namespace cl::tween_ops
