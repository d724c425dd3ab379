/*
 * Collects input events as they arrive and turns them into polled state once a frame. The feeding
 * methods queue an event and tell the listener at once; begin_frame() replays the queue in order
 * into the held state and the down and up flags that the getters read. Those flags exist twice:
 * one set lasts a frame, the other gathers until end_fixed_step() clears it, and in_fixed_ picks
 * which one a getter sees. So each begin_fixed_step() needs its end_fixed_step().
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

namespace cl {

namespace {
std::string lower(std::string s) {
    // The unsigned char matters: tolower is undefined for negative values, which a plain char can
    // hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// keys are kept lower case; most frames hold none and most callers ask in lower case already
bool has_key(const std::unordered_set<std::string>& keys, const std::string& name) {
    if (keys.empty()) return false;
    if (std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isupper(c); }))
        return keys.count(name) > 0;
    return keys.count(lower(name)) > 0;
}
}  // namespace

void Input::key_down(const std::string& name) {
    queue_.push_back({Event::KeyDown, lower(name), {}});
    notify({InputEvent::KeyDown, queue_.back().key, {}, false});
}
void Input::key_up(const std::string& name) {
    queue_.push_back({Event::KeyUp, lower(name), {}});
    notify({InputEvent::KeyUp, queue_.back().key, {}, false});
}
void Input::pointer_down(glm::vec2 p) {
    queue_.push_back({Event::PointerDown, {}, p});
    notify({InputEvent::PointerDown, {}, p, false});
}
void Input::pointer_move(glm::vec2 p) {
    queue_.push_back({Event::PointerMove, {}, p});
    notify({InputEvent::PointerMove, {}, p, false});
}
void Input::pointer_up() {
    queue_.push_back({Event::PointerUp, {}, {}});
    notify({InputEvent::PointerUp, {}, {}, false});
}
void Input::set_device_axes(std::optional<glm::vec2> axes) {
    // devices set the axes every frame: only a change is an event
    if (axes == device_axes_) return;
    device_axes_ = axes;
    // Letting go is sent as zero axes with released set, which tells it apart from a centred
    // stick.
    notify({InputEvent::Axes, {}, axes.value_or(glm::vec2(0.0f)), !axes.has_value()});
}

void Input::begin_frame() {
    // Only the frame's flags are cleared; the fixed ones wait, since a frame may pass without a
    // physics step.
    down_keys_.clear();
    up_keys_.clear();
    frame_down_ = frame_up_ = false;
    // Taken before the replay, so pointer_delta() covers all the motion in the queue.
    previous_position_ = position_;
    if (touch_) {
        // An ended touch stays readable for one whole frame and goes at the start of the next.
        if (touch_->phase == TouchPhase::Ended || touch_->phase == TouchPhase::Canceled) {
            touch_.reset();
        } else {
            touch_->phase = TouchPhase::Stationary;
            touch_->delta = {0, 0};
        }
    }
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::KeyDown:
                // Only a key not yet held counts as going down, so key repeat raises no second
                // press.
                if (held_keys_.insert(e.key).second) {
                    down_keys_.insert(e.key);
                    fixed_down_keys_.insert(e.key);
                }
                break;
            case Event::KeyUp:
                if (held_keys_.erase(e.key)) {
                    up_keys_.insert(e.key);
                    fixed_up_keys_.insert(e.key);
                }
                break;
            case Event::PointerDown:
                position_ = e.position;
                press_position_ = e.position;
                // A second press while held moves the pointer but begins no new touch.
                if (!held_) {
                    held_ = true;
                    frame_down_ = fixed_down_ = true;
                    touch_ = Touch{0, e.position, {0, 0}, TouchPhase::Began};
                }
                break;
            case Event::PointerMove:
                if (touch_) {
                    // Moves within a frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
                    // position_ must still hold the previous point here, so it is updated
                    // afterwards.
                    touch_->delta += e.position - position_;
                    touch_->position = e.position;
                    // Began outranks Moved, so a press that moves in its first frame is still seen
                    // as a new touch.
                    if (touch_->phase != TouchPhase::Began) touch_->phase = TouchPhase::Moved;
                }
                position_ = e.position;
                break;
            case Event::PointerUp:
                if (held_) {
                    held_ = false;
                    frame_up_ = fixed_up_ = true;
                    // A tap that starts and ends in one queue reads as Ended, while both frame
                    // flags are set.
                    if (touch_) touch_->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    queue_.clear();
    // Saved before hold_ is worked out again, as the edges compare the two. Releasing the pointer
    // while Space is down leaves hold_ true, so no edge appears.
    hold_before_ = hold_;
    hold_ = held_ || held_keys_.count("space") > 0 || held_keys_.count("pad_a") > 0;
    // A claim lasts through the next frame, so a check made before the behaviour claims again
    // still sees it.
    claimed_last_ = claimed_now_;
    claimed_now_ = false;
}

bool Input::action_went_down() const {
    return get_key_down("space") || get_key_down("pad_a");
}

void Input::end_fixed_step() {
    in_fixed_ = false;
    // With several steps in a frame, only the first sees a press.
    fixed_down_keys_.clear();
    fixed_up_keys_.clear();
    fixed_down_ = fixed_up_ = false;
}

bool Input::get_key(const std::string& name) const {
    return has_key(held_keys_, name);
}
bool Input::get_key_down(const std::string& name) const {
    return has_key(in_fixed_ ? fixed_down_keys_ : down_keys_, name);
}
bool Input::get_key_up(const std::string& name) const {
    return has_key(in_fixed_ ? fixed_up_keys_ : up_keys_, name);
}
bool Input::get_mouse_button(int button) const {
    return button == 0 && held_;
}
bool Input::get_mouse_button_down(int button) const {
    return button == 0 && (in_fixed_ ? fixed_down_ : frame_down_);
}
bool Input::get_mouse_button_up(int button) const {
    return button == 0 && (in_fixed_ ? fixed_up_ : frame_up_);
}

Touch Input::get_touch(int index) const {
    // The default Touch also has phase Began, so callers need touch_count() to tell it from a real
    // one.
    return index == 0 && touch_ ? *touch_ : Touch{};
}

}  // namespace cl
