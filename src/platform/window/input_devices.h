#pragma once
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Joystick;

namespace cl {

class Engine;
class Button;
class Window;

// Feeds SDL's devices into the engine's Input: mouse and touch become the pointer, keys keep their lower-case
// names, WASD / arrows and a gamepad's left stick drive the joystick axes (the UI reads Tab, Enter, Space,
// Esc and the arrows from the keys itself). Start presses the shown pause button; a gamepad's A presses the
// focused button (D-pad moves the focus), never the pause button. Game code also reads the pad's A, D-pad
// left / right and shoulders as the keys "pad_a", "pad_left", "pad_right", "pad_lb", "pad_rb". Gamepads are
// hot-plugged and rumble with the haptic pulses.
class InputDevices {
public:
    // window maps pointer positions; without one (tests) only keys and gamepads are fed
    InputDevices(Engine& engine, Window* window);
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    void handle(const SDL_Event& e);
    // once a frame before the engine steps: the device axes from keys and sticks
    void update();
    bool close_requested() const { return close_requested_; }
    // the button Enter or A would press, while its ring shows (keys used since the last tap, or a gamepad)
    const Button* focused() const;
    int gamepad_count() const { return static_cast<int>(pads_.size()); }
    // presses the shown, clickable button bound to UiManager.Pause_Game; false when none is shown
    bool press_pause();

    static constexpr float kStickDeadZone = 0.2f;

private:
    struct Pad {
        int instance_id;
        _SDL_GameController* controller;  // null for a plain joystick without a controller mapping
        _SDL_Joystick* joystick;
    };
    void open_pad(int device_index);
    void close_pad(int instance_id);
    void press_focused();
    glm::vec2 stick() const;

    Engine& engine_;
    Window* window_;
    std::vector<Pad> pads_;
    std::unordered_set<int> held_keys_;  // SDL key codes of the movement keys
    bool driving_axes_ = false;
    bool close_requested_ = false;
    // the browser: each further finger (the first is the pointer) taps the button it went down on
    void extra_finger(bool down, long long finger, float x, float y);
    std::vector<std::pair<long long, std::string>> finger_buttons_;  // finger, the button's object path
};

}  // namespace cl
