/*
 * Maps a pointer's horizontal position to a value and passes changes on, first to the designer
 * bindings and then to the listeners. Pointer input and code share one setter, so both get the
 * same limits and the same silence when nothing changes. The interactable flag holds back the
 * pointer only; code can still set the value.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/scene/behaviour_registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace cl {

float Slider::constrain(float v) const {
    // A NaN comes out as min_value, because fmax returns its other operand.
    v = std::fmin(std::fmax(v, min_value), max_value);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value_without_notify(float v) {
    value_ = constrain(v);
}

void Slider::set_value(float v) {
    const float c = constrain(v);
    if (c == value_) return;
    // Stored before anyone is told, so a callback that sets the same value again ends at the check
    // above instead of recursing.
    value_ = c;
    // A copy, so a listener may add or remove listeners during the calls.
    auto listeners = listeners_;
    Engine& e = engine();
    for (const std::string& b : on_value_changed) {
        ActionBinding ab;
        if (ActionBinding::parse(b, ab)) ab.invoke(e, value_);
    }
    for (auto& fn : listeners) fn(value_);
}

float Slider::normalized() const {
    // An empty range gives 0 instead of a division by zero.
    return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0f;
}

void Slider::set_from_pointer(const PointerEvent& e) {
    if (!interactable) return;
    auto* rt = game_object().get_component<RectTransform>();
    if (!rt) return;
    const glm::vec4 r = rt->screen_rect();
    const float t = r.z > 0 ? (e.reference_position.x - r.x) / r.z : 0.0f;
    // For a rectangle at x 100, 400 wide, a pointer at 300 gives t = 0.5, which is 5 on a range of
    // 0 to 10. Dragging past an end holds the value at that end.
    set_value(min_value + std::fmin(std::fmax(t, 0.0f), 1.0f) * (max_value - min_value));
}

void Slider::on_pointer_down(const PointerEvent& e) {
    set_from_pointer(e);
}
void Slider::on_drag(const PointerEvent& e) {
    set_from_pointer(e);
}

void Slider::describe(Fields& f) {
    f.field("min_value", min_value)
        .field("max_value", max_value)
        .field("whole_numbers", whole_numbers)
        .field("interactable", interactable)
        .field("value", value_)
        .field("on_value_changed", on_value_changed);
}

void Slider::inspect(json& out) const {
    out["value"] = value_;
}

std::string Slider::check_links() const {
    for (const std::string& b : on_value_changed) {
        ActionBinding ab;
        if (!ActionBinding::parse(b, ab))
            return "on_value_changed: expected \"Type.action\", got \"" + b + "\"";
        if (!BehaviourRegistry::instance().has_action(ab.type, ab.action))
            return "on_value_changed: no action " + ab.type + "." + ab.action;
    }
    return {};
}

}  // namespace cl
