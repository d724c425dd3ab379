#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace cl {

class Button;
class Engine;
class GameObject;
class Behaviour;

struct PointerEvent {
    glm::vec2 reference_position{0.0f};  // reference canvas pixels, origin top left
    glm::vec2 screen_position{0.0f};     // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};               // pixels moved since the last event
};

// Routes the pointer to the topmost UI element under it: presses, drags (after a 10 px threshold),
// releases and button clicks (release over the element that took the press). Keys reach every button a
// tap could: Tab (and the arrows, once the ring shows or while paused) move the focus, Enter (and Space,
// once the ring shows) press the focused button, Esc presses the topmost `cancel` button (close a dialog,
// resume, pause).
// Reference pixels at the top and bottom of the screen that the ads on it cover.
struct SafeInsets {
    float top = 0.0f, bottom = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // called by the engine in the per-frame pass, before the update callbacks
    void dispatch();
    // shown UI objects in draw order (what is drawn last is on top)
    std::vector<GameObject*> draw_order() const;
    // the topmost shown object under a reference-canvas point that takes pointer presses; none under
    // the insets, where the banners take the taps
    GameObject* hit_test(glm::vec2 reference_point) const;
    // set by the ad networks from the banners they show; anchored elements lay out inside
    void set_safe_insets(SafeInsets insets) { insets_ = insets; }
    SafeInsets safe_insets() const { return insets_; }
    static glm::vec2 to_reference(glm::vec2 screen) { return {screen.x, 1920.0f - screen.y}; }
    static glm::vec2 to_screen(glm::vec2 reference) { return {reference.x, 1920.0f - reference.y}; }

    // the clickable buttons a tap at their centre would press (none covered by a panel), in draw order
    std::vector<Button*> reachable_buttons() const;
    // moves the focus `step` buttons on, wrapping; the first move only shows the ring on the default button
    void move_focus(int step);
    // presses the focused button (by default the first reachable one that is not a `cancel` button)
    bool press_focused();
    // presses the topmost reachable `cancel` button
    bool press_cancel();
    // the focused button while its ring shows (keys used since the last tap, or a gamepad connected)
    const Button* focus_ring(bool gamepad_connected) const;

private:
    Behaviour* handler_for(GameObject* hit) const;
    Button* focus_target() const;
    void keys();
    Engine& engine_;
    Ref<Button> focus_;
    SafeInsets insets_;
    bool ring_ = false;
    Ref<Behaviour> pressed_;
    glm::vec2 press_point_{0.0f}, last_point_{0.0f};
    bool dragging_ = false;
};

}  // namespace cl
