/*
 * Turns a press or drag into a vector no longer than 1 and falls back on the input's device axes
 * while that vector is zero. The pointer callbacks write touch_ through follow(); axes() applies
 * the hold, the fallback and the dead zone on each read.
 */
#include "platform/ui/joystick.h"

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cl {

glm::vec2 Joystick::axes() const {
    // touch_ is left alone here, so a finger still down steers again as soon as sticks_held() is
    // false.
    if (engine().input().sticks_held()) return glm::vec2(0.0f);
    glm::vec2 a = touch_;
    if (a == glm::vec2(0.0f)) {
        if (auto d = engine().input().device_axes()) a = *d;
    }
    const float len = glm::length(a);
    if (len > 1.0f) a /= len;
    if (len <= dead_zone) return glm::vec2(0.0f);
    return a;
}

void Joystick::follow(const PointerEvent& e) {
    auto* rt = game_object().get_component<RectTransform>();
    if (!rt) return;
    const glm::vec4 r = rt->screen_rect();
    const glm::vec2 centre{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    // Only the width counts: 200 wide with handle_range 0.5 gives a radius of 50, so a pointer 25
    // to the right reads 0.5.
    const float radius = 0.5f * r.z * handle_range;
    if (radius <= 0.0f) return;
    glm::vec2 off = (e.reference_position - centre) / radius;
    off.y = -off.y;  // reference y grows downward; up on screen is +1
    const float len = glm::length(off);
    touch_ = len > 1.0f ? off / len : off;
}

void Joystick::on_pointer_down(const PointerEvent& e) {
    follow(e);
}
void Joystick::on_drag(const PointerEvent& e) {
    follow(e);
}
void Joystick::on_pointer_up(const PointerEvent&) {
    touch_ = glm::vec2(0.0f);
}

void Joystick::describe(Fields& f) {
    f.field("dead_zone", dead_zone).field("handle_range", handle_range);
}

void Joystick::inspect(json& out) const {
    out["horizontal"] = horizontal();
    out["vertical"] = vertical();
}

}  // namespace cl
