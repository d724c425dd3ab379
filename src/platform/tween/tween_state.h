#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace cl {

// The data behind a Tween handle: one tween, or a sequence of them. Owned by the tween system while it runs
// and by every handle.
struct TweenState {
    enum class Kind : std::uint8_t { Move, MoveLocal, Rotate, Scale, Jump, Value, Sequence };
    struct Element {
        TweenPtr tween;
        double at;  // seconds into the sequence
    };

    Kind kind = Kind::Value;
    Ease ease_type = Ease::OutQuad;
    bool has_target = false;  // dies with its target once that is gone
    bool snapping = false;
    bool auto_kill = true;
    bool real_time = false;
    bool started = false;  // the start value was read
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool registered = false;  // in the system's running list
    int loops = 1;            // -1 forever
    int loops_done = 0;
    int jumps = 1;
    float power = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    double delay_elapsed = 0.0;
    double elapsed = 0.0;  // seconds into the current loop, after the delay

    Ref<GameObject> target;
    glm::vec3 from{0.0f}, to{0.0f}, delta{0.0f};  // delta: the rotation's route, per axis
    glm::quat rx{1, 0, 0, 0}, ry{1, 0, 0, 0}, rz{1, 0, 0, 0},
        rxz{1, 0, 0, 0};  // rotations: the axes that stay put, ready made
    float value = 0.0f;   // value tweens: the last value handed out
    std::function<void(float)> setter;
    std::function<void()> completed;

    TweenState* parent = nullptr;  // the sequence holding this tween
    std::vector<Element> elements;
    double last_start = 0.0;  // where a join goes
    double length = 0.0;      // the sequence's end

    bool target_lost() const { return has_target && (!target || target->destroyed()); }
    // one loop's length including the delay, as a sequence element spans it
    double span() const {
        const double d = kind == Kind::Sequence ? length : duration;
        return delay + d * (loops > 1 ? loops : 1);
    }
    double loop_length() const { return kind == Kind::Sequence ? length : duration; }
};

}  // namespace cl

namespace cl::tween_ops {

// reads the start value from the target (the rotation's shortest route too)
void start(TweenState& s);
// puts the target where the tween is `t` seconds into one loop
void set_time(TweenState& s, double t);
// the exact end value (a sequence: every element finished, their callbacks fired)
void go_to_end(TweenState& s);
// advances a running tween by dt seconds; true when it completed in this call (end value applied)
bool advance(TweenState& s, double dt);
// back to time 0 with the start values applied
void rewind(TweenState& s);
// the completion callback, if any
void fire_complete(TweenState& s);

}  // namespace cl::tween_ops
