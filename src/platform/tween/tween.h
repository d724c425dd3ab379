#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace cl {

class GameObject;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};
// the eased fraction for t in [0, 1]
float ease(Ease e, float t);

struct TweenState;
using TweenPtr = std::shared_ptr<TweenState>;

// A handle to a running tween or sequence; empty handles ignore every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenPtr s) : s_(std::move(s)) {}

    // move the object's world position to `end` in `duration` seconds
    static Tween move(GameObject& target, const glm::vec3& end, float duration, bool snapping = false);
    static Tween move_local(GameObject& target, const glm::vec3& end, float duration);
    // rotate to Euler angles (degrees) by the shortest route
    static Tween rotate(GameObject& target, const glm::vec3& end_euler, float duration);
    static Tween scale(GameObject& target, const glm::vec3& end, float duration);
    // `jumps` arcs topping `power` above the straight line, landing on `end` at `duration`
    static Tween jump(GameObject& target, const glm::vec3& end, float power, int jumps, float duration);
    // a float from `from` to `to`, handed to `setter` every update; `owner` (optional) kills it with itself
    static Tween value(float from, float to, float duration, std::function<void(float)> setter,
                       GameObject* owner = nullptr);
    // an empty sequence to append / join tweens to before it starts
    static Tween sequence();

    Tween& set_ease(Ease e);
    Tween& set_delay(float seconds);
    Tween& set_auto_kill(bool k);
    Tween& set_real_time(bool real);  // unscaled time instead of game time
    Tween& set_loops(int loops);      // -1 forever
    Tween& on_complete(std::function<void()> fn);
    // sequences: at the current end / together with the element added last
    Tween& append(const Tween& t);
    Tween& join(const Tween& t);
    Tween& append_interval(float seconds);

    // new end value; the start snaps to the target's current value and the tween rewinds and plays
    void change_end_value(const glm::vec3& end, bool snap_start = true);
    void change_end_value(float end, bool snap_start = true);
    void restart();
    void kill(bool complete = false);
    void pause();
    void play();
    bool is_active() const;
    bool is_playing() const;
    bool is_complete() const;
    float elapsed() const;
    float duration() const;

    const TweenPtr& state() const { return s_; }

private:
    TweenPtr s_;
};

}  // namespace cl
