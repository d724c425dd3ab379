#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

// A horizontal slider; dragging it or setting it from code tells the listeners when the value changes.
class Slider : public Behaviour {
    CL_BEHAVIOUR(Slider)
public:
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    bool interactable = true;
    std::vector<std::string> on_value_changed;  // designer bindings, called with the value

    float value() const { return value_; }
    // clamps (and rounds in whole-number mode); listeners hear of it only if the value changed
    void set_value(float v);
    void set_value_without_notify(float v);
    void add_listener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }
    void remove_all_listeners() { listeners_.clear(); }
    // 0..1 position of the handle
    float normalized() const;

    void describe(Fields& f) override;
    void inspect(json& out) const override;
    std::string check_links() const override;
    bool handles_pointer() const override { return true; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    float constrain(float v) const;
    void set_from_pointer(const PointerEvent& e);
    float value_ = 0.0f;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace cl
