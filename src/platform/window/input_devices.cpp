/*
 * Feeds SDL's keyboard, mouse, touch and gamepad events into the engine's Input and UI. handle()
 * takes one event at a time and keeps held_keys_, pads_ and finger_buttons_ current; update()
 * turns the polled sticks or the held movement keys into one pair of device axes. pads_ owns the
 * open SDL handles until close_pad(). The rumble callback given to Haptics captures this object,
 * so the destructor withdraws it before closing the pads.
 */
#include "platform/window/input_devices.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/button_press.h"
#include "platform/ui/ui_system.h"
#include "platform/window/window.h"

namespace cl {

namespace {
std::string key_name(SDL_Keycode k) {
    std::string n = SDL_GetKeyName(k);
    // Lower case because the rest of the code asks for names such as "left shift". std::tolower
    // needs a non-negative value, hence the cast for bytes above 127.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}
// These keys also steer: handle() keeps them in held_keys_ for update(), besides reporting them by
// name.
bool movement_key(SDL_Keycode k) {
    return k == SDLK_w || k == SDLK_a || k == SDLK_s || k == SDLK_d || k == SDLK_UP || k == SDLK_DOWN ||
           k == SDLK_LEFT || k == SDLK_RIGHT;
}
// gamepad buttons game code reads as keys ("pad_a", "pad_left", ...); empty for the others
std::string pad_key_name(int controller_button) {
    switch (controller_button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "pad_a";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "pad_left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "pad_right";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "pad_lb";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "pad_rb";
        case SDL_CONTROLLER_BUTTON_X:  // the action key: the fighting levels' kick
            return "pad_x";
        default:
            return {};
    }
}
float axis_value(Sint16 v) {
    // The lowest Sint16, -32768, would come out just below -1 without the clamp.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

InputDevices::InputDevices(Engine& engine, Window* window) : engine_(engine), window_(window) {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    // Opens the pads already plugged in. SDL may announce the same ones again as added devices;
    // open_pad() then finds their instance id and does nothing.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open_pad(i);
    if (auto* h = engine_.system<Haptics>())
        h->set_rumble([this](float low, float high, int ms) {
            // pads_ is read at the time of the call, so a pad plugged in later rumbles too.
            for (const Pad& p : pads_) {
                // Strengths must lie in 0..1 to fit SDL's 16-bit range: 0.5 becomes 32767.
                const auto lo = static_cast<Uint16>(low * 65535.0f),
                           hi = static_cast<Uint16>(high * 65535.0f);
                if (p.controller)
                    SDL_GameControllerRumble(p.controller, lo, hi, static_cast<Uint32>(ms));
                else
                    SDL_JoystickRumble(p.joystick, lo, hi, static_cast<Uint32>(ms));
            }
        });
}

InputDevices::~InputDevices() {
    if (auto* h = engine_.system<Haptics>()) h->set_rumble(nullptr);
    while (!pads_.empty()) close_pad(pads_.back().instance_id);
    // SDL counts the starts of each subsystem, so this undoes only the constructor's own.
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void InputDevices::open_pad(int index) {
    // A device index can shift as pads come and go, while the instance id stays with a pad as long
    // as it is connected, so pads_ is keyed by the id.
    const int id = SDL_JoystickGetDeviceInstanceID(index);
    for (const Pad& p : pads_)
        if (p.instance_id == id) return;
    Pad pad{id, nullptr, nullptr};
    if (SDL_IsGameController(index)) {
        pad.controller = SDL_GameControllerOpen(index);
        // This joystick belongs to the controller, which is why close_pad() closes one or the
        // other, not both.
        if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
    }
    // Serves pads without a mapping and also mapped ones that failed to open as a controller. If
    // this fails too, the pad is not recorded.
    if (!pad.joystick) pad.joystick = SDL_JoystickOpen(index);
    if (pad.joystick) pads_.push_back(pad);
}

void InputDevices::close_pad(int id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (it->instance_id == id) {
            if (it->controller)
                SDL_GameControllerClose(it->controller);
            else
                SDL_JoystickClose(it->joystick);
            // Erasing invalidates the iterator, so the loop must end here; open_pad() lets each id
            // in only once.
            pads_.erase(it);
            return;
        }
}

const Button* InputDevices::focused() const {
    // A connected pad is enough to show the ring, even before a key has moved the focus.
    return engine_.ui().focus_ring(!pads_.empty());
}

void InputDevices::press_focused() {
    // Start pauses; A on the pause button would pause a level that reads A as its own tap
    const Button* b = engine_.ui().focus_ring(true);
    if (!b || b->bound_to("UiManager.Pause_Game")) return;
    // pressed between frames, as a tap would be: a recording holds it
    const std::string path = b->game_object().path();
    // The path was copied beforehand because a click may take the button away. Only a press that
    // took effect is noted.
    if (engine_.ui().press_focused()) engine_.input().note_press(path);
}

bool InputDevices::press_pause() {
    return press_bound_button(engine_, "UiManager.Pause_Game");
}

glm::vec2 InputDevices::stick() const {
    // The first pad pushed past the dead zone wins; sticks are not added together. SDL's y axis
    // grows downward, so it is negated to make up positive.
    for (const Pad& p : pads_) {
        glm::vec2 v;
        if (p.controller)
            v = {axis_value(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTX)),
                 -axis_value(SDL_GameControllerGetAxis(p.controller, SDL_CONTROLLER_AXIS_LEFTY))};
        else
            v = {axis_value(SDL_JoystickGetAxis(p.joystick, 0)),
                 -axis_value(SDL_JoystickGetAxis(p.joystick, 1))};
        // A full corner push of (1, 1) has length 1.41 and is cut to about 0.71 on each axis;
        // shorter pushes pass unchanged.
        if (glm::length(v) > kStickDeadZone) return glm::length(v) > 1.0f ? glm::normalize(v) : v;
    }
    return glm::vec2(0.0f);
}

void InputDevices::extra_finger(bool down, long long finger, float x, float y) {
    if (!window_) return;
    // the finger's place as a point of the reference screen, then the button a tap there would reach
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdl(), &w, &h);
    // SDL gives a finger's place as a fraction of the window: x 0.25 in a window 800 wide becomes
    // 200 before to_screen().
    const glm::vec2 at =
        UiSystem::to_reference(window_->to_screen({x * static_cast<float>(w), y * static_cast<float>(h)}));
    std::string path;
    // The hit may be a child of the button, such as its icon, so the climb looks for a reachable
    // button among its ancestors. path stays empty if there is none.
    if (GameObject* hit = engine_.ui().hit_test(at))
        for (Button* b : engine_.ui().reachable_buttons())
            for (GameObject* o = hit; o && path.empty(); o = o->parent())
                if (o == &b->game_object()) path = o->path();
    if (down) {
        // Stored even with an empty path, so the release finds its entry. A path is kept rather
        // than a pointer because the button may be gone by then.
        finger_buttons_.emplace_back(finger, path);
        return;
    }
    auto it = std::find_if(finger_buttons_.begin(), finger_buttons_.end(),
                           [&](const auto& f) { return f.first == finger; });
    if (it == finger_buttons_.end()) return;
    // Two misses both have an empty path and must not count as a tap.
    const bool same = !path.empty() && it->second == path;
    // Removed whether or not it was a tap, so a later finger with the same id starts afresh.
    finger_buttons_.erase(it);
    // released on the button it went down on: a tap, whatever the first finger does meanwhile
    if (same)
        for (Button* b : engine_.ui().reachable_buttons())
            if (b->game_object().path() == path) {
                // Returns straight after the press, since the click may change the UI and leave
                // the pointers in this list stale.
                press_button(engine_, *b);
                return;
            }
}

void InputDevices::handle(const SDL_Event& e) {
    Input& in = engine_.input();
    switch (e.type) {
#ifdef __EMSCRIPTEN__
        // the first finger came as the mouse (Window::as_desktop_event); these are the others
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            extra_finger(e.type == SDL_FINGERDOWN, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x,
                         e.tfinger.y);
            break;
#endif
        case SDL_QUIT:
            close_requested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.save_prefs();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_ = true;
            break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; only the first one counts as a press.
            if (e.key.repeat) break;
            if (movement_key(e.key.keysym.sym)) held_keys_.insert(e.key.keysym.sym);
            in.key_down(key_name(e.key.keysym.sym));
            if (e.key.keysym.sym == SDLK_F11 && window_) window_->toggle_fullscreen();
            break;
        case SDL_KEYUP:
            held_keys_.erase(e.key.keysym.sym);
            in.key_up(key_name(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Without a window there is nothing to convert mouse coordinates with, so pointer
            // events are dropped.
            if (window_ && e.button.button == SDL_BUTTON_LEFT)
                in.pointer_down(
                    window_->to_screen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (window_)
                in.pointer_move(
                    window_->to_screen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (window_ && e.button.button == SDL_BUTTON_LEFT) {
                // Moves before releasing, so the release is judged where the mouse button came up
                // and not at the last motion event.
                in.pointer_move(
                    window_->to_screen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                in.pointer_up();
            }
            break;
        case SDL_JOYDEVICEADDED:
            // For an added device `which` is a device index; for a removed one it is the instance
            // id, as open_pad() and close_pad() expect.
            open_pad(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            close_pad(e.jdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_JOYBUTTONDOWN: {
            const bool controller = e.type == SDL_CONTROLLERBUTTONDOWN;
            const int b = controller ? e.cbutton.button : e.jbutton.button;
            // a pad with a controller mapping reports both events; take its controller ones only
            if (!controller && std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) {
                    return p.instance_id == e.jbutton.which && p.controller;
                }))
                break;
            // Left and right on the D-pad do two things: they go down as "pad_left" or "pad_right"
            // here and move the focus below.
            if (controller)
                if (const std::string k = pad_key_name(b); !k.empty()) in.key_down(k);
            // A pad without a mapping has no named buttons, so its raw buttons 0 and 7 stand in
            // for A and Start.
            const int a = controller ? SDL_CONTROLLER_BUTTON_A : 0;
            const int start = controller ? SDL_CONTROLLER_BUTTON_START : 7;
            // while a level takes A as its own hold or throw, A does not also press the focused button
            if (b == a) {
                // "pad_a" has already gone down above, so the level can read A whether or not the
                // button is pressed.
                if (!in.action_claimed()) press_focused();
            } else if (b == start)
                press_pause();
            else if (controller &&
                     (b == SDL_CONTROLLER_BUTTON_DPAD_UP || b == SDL_CONTROLLER_BUTTON_DPAD_LEFT))
                engine_.ui().move_focus(-1);
            else if (controller &&
                     (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN || b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
                engine_.ui().move_focus(1);
            break;
        }
        case SDL_CONTROLLERBUTTONUP:
            // Plain joystick buttons need no such case, as they never go down as keys.
            if (const std::string k = pad_key_name(e.cbutton.button); !k.empty()) in.key_up(k);
            break;
        default:
            break;
    }
}

void InputDevices::update() {
    glm::vec2 axes = stick();
    // Keys steer only while the sticks rest.
    if (axes == glm::vec2(0.0f)) {
        auto held = [&](SDL_Keycode a, SDL_Keycode b) { return held_keys_.count(a) || held_keys_.count(b); };
        // Opposite keys cancel out: D with the left arrow gives 1 - 1 = 0. D with W gives (1, 1),
        // which is cut to length 1 below.
        axes.x = (held(SDLK_d, SDLK_RIGHT) ? 1.0f : 0.0f) - (held(SDLK_a, SDLK_LEFT) ? 1.0f : 0.0f);
        axes.y = (held(SDLK_w, SDLK_UP) ? 1.0f : 0.0f) - (held(SDLK_s, SDLK_DOWN) ? 1.0f : 0.0f);
        if (glm::length(axes) > 1.0f) axes = glm::normalize(axes);
    }
    if (axes != glm::vec2(0.0f)) {
        engine_.input().set_device_axes(axes);
        driving_axes_ = true;
    } else if (driving_axes_) {
        // hand the axes back to the on-screen joystick (or a script) once the keys and stick are let go
        engine_.input().set_device_axes(std::nullopt);
        // The flag makes the reset go out once, when driving ends; repeating it on each idle
        // update would wipe axes set from elsewhere.
        driving_axes_ = false;
    }
}

}  // namespace cl
