#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

namespace cl {

// One thing that came in from outside the game between two frames: what a recording holds.
struct InputEvent {
    enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Axes, Press, Load, AdClose, AppState };
    Kind kind = KeyDown;
    std::string text;          // key name; Press: the pressed button's object path; Load: the build index;
                               // AppState: "foreground" or "background"
    glm::vec2 position{0.0f};  // pointer (screen pixels, origin bottom left) or the axes
    bool released = false;     // Axes: let go (the on-screen joystick decides again)
};

// Sees every event as it is fed, before the frame that applies it (a recorder).
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void on_input(const InputEvent& e) = 0;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Keyboard, pointer and touch state as game code polls it. Devices and the scenario runner feed events;
// flags change once a frame. Key names are lower case ("a", "escape", "space", "up").
class Input {
public:
    // screen size in pixels the pointer is given in (the UI reference size)
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;

    void key_down(const std::string& name);
    void key_up(const std::string& name);
    // the pointer, in screen pixels with origin bottom left
    void pointer_down(glm::vec2 position);
    void pointer_move(glm::vec2 position);
    void pointer_up();
    // axes from the keyboard, a gamepad or a script; nullopt lets the on-screen joystick decide
    void set_device_axes(std::optional<glm::vec2> axes);
    std::optional<glm::vec2> device_axes() const { return device_axes_; }
    // while held, every on-screen joystick reads centred whatever touches, keys or pads do (an overlay
    // covers the game); the devices' axes are kept for when it lets go
    void hold_sticks(bool held) { sticks_held_ = held; }
    bool sticks_held() const { return sticks_held_; }

    // a button pressed without the pointer (a pad's A, Esc, a script's press): only listeners see it
    void note_press(const std::string& object_path) { notify({InputEvent::Press, object_path, {}, false}); }
    // a scene loaded from outside the game (a script, the autoplay): only listeners see it
    void note_load(int build_index) { notify({InputEvent::Load, std::to_string(build_index), {}, false}); }
    // the full-screen ad's close button pressed, and the window's focus lost or regained: the app loop
    // handles them, only listeners see them here
    void note_ad_close() { notify({InputEvent::AdClose, {}, {}, false}); }
    void note_app_state(bool foreground) {
        notify({InputEvent::AppState, foreground ? "foreground" : "background", {}, false});
    }
    // null detaches; the listener must outlive its attachment
    void set_listener(InputListener* listener) { listener_ = listener; }
    // the frame-numbered feed a listener sees; true while something listens
    bool listened() const { return listener_ != nullptr; }

    bool get_key(const std::string& name) const;
    bool get_key_down(const std::string& name) const;
    bool get_key_up(const std::string& name) const;
    bool get_mouse_button(int button) const;
    bool get_mouse_button_down(int button) const;
    bool get_mouse_button_up(int button) const;
    glm::vec2 mouse_position() const { return position_; }
    int touch_count() const { return touch_ ? 1 : 0; }
    Touch get_touch(int index) const;

    // pointer motion since the last frame, for drags (screen pixels)
    glm::vec2 pointer_delta() const { return position_ - previous_position_; }
    bool pointer_went_down() const { return frame_down_; }
    bool pointer_went_up() const { return frame_up_; }
    bool pointer_held() const { return held_; }

    // The one "hold" of levels played by pressing anywhere: the pointer (mouse button or touch), Space or
    // a gamepad's A (key "pad_a"), whichever is down; it goes down with the first and up with the last.
    bool hold() const { return hold_; }
    bool hold_went_down() const { return hold_ && !hold_before_; }
    bool hold_went_up() const { return !hold_ && hold_before_; }
    // Space or a gamepad's A went down this frame (the pointer not counted)
    bool action_went_down() const;
    // a behaviour reading Space / gamepad A this frame says so; while it does, a gamepad's A is the game's
    // and does not also press the focused button
    void claim_action() { claimed_now_ = true; }
    bool action_claimed() const { return claimed_now_ || claimed_last_; }

    // the engine's frame hooks
    void begin_frame();
    void begin_fixed_step() { in_fixed_ = true; }
    void end_fixed_step();

private:
    void notify(const InputEvent& e) {
        if (listener_) listener_->on_input(e);
    }
    InputListener* listener_ = nullptr;
    struct Event {
        enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } kind;
        std::string key;
        glm::vec2 position{0.0f};
    };
    std::vector<Event> queue_;
    std::unordered_set<std::string> held_keys_, down_keys_, up_keys_;
    // presses kept for the next physics step, so a step-polled tap is never lost
    std::unordered_set<std::string> fixed_down_keys_, fixed_up_keys_;
    bool held_ = false, frame_down_ = false, frame_up_ = false;
    bool fixed_down_ = false, fixed_up_ = false;
    bool in_fixed_ = false;
    bool hold_ = false, hold_before_ = false;
    bool claimed_now_ = false, claimed_last_ = false;
    glm::vec2 position_{0.0f}, previous_position_{0.0f}, press_position_{0.0f};
    std::optional<Touch> touch_;
    std::optional<glm::vec2> device_axes_;
    bool sticks_held_ = false;
};

}  // namespace cl
