#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

// A designer binding "Type.action", "Type.action(3)" or "Object/Path:Type.action".
struct ActionBinding {
    std::string target_path;  // empty: the first behaviour of that type
    std::string type;
    std::string action;
    std::string argument;  // raw text inside the parentheses, empty if none
    static bool parse(const std::string& text, ActionBinding& out);
    // calls the bound action; false when the target or action is missing
    bool invoke(Engine& engine, float value = 0.0f) const;
    std::string text() const;
};

// A pressable element: clicks call the designer-bound actions, then the listeners added in code.
class Button : public Behaviour {
    CL_BEHAVIOUR(Button)
public:
    bool interactable = true;
    bool cancel = false;  // Esc presses it: a dialog's close or no, the pause menu's resume, the pause button
    std::vector<std::string> on_click;  // designer bindings
    // keys that press it while it can be clicked ("space", "j", "pad_x"), as a shortcut for its tap
    std::vector<std::string> keys;

    void add_listener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    // removes the code-added listeners; designer bindings stay
    void remove_all_listeners() { listeners_.clear(); }
    std::size_t listener_count() const { return listeners_.size(); }
    // what a tap does: nothing unless shown, enabled and interactable
    bool click();
    bool can_click() const;
    bool bound_to(const std::string& type_dot_action) const;
    bool pressed() const { return pressed_; }

    void describe(Fields& f) override;
    void inspect(json& out) const override;
    std::string check_links() const override;
    bool handles_pointer() const override { return true; }
    void on_pointer_down(const PointerEvent&) override { pressed_ = true; }
    void on_pointer_up(const PointerEvent&) override { pressed_ = false; }
    void on_disable() override { pressed_ = false; }
    void update() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

}  // namespace cl
