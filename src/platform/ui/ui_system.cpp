/*
 * Decides which UI element a press, a tap or a key reaches. draw_order() flattens the shown
 * canvases, hit_test() reads that list from the back, and handler_for() climbs from the hit object
 * to a behaviour that takes pointers. The focus and cancel keys go through the same tests, so a
 * button under a panel is out of their reach too. dispatch() handles the keys, then the pointer,
 * and carries a press from frame to frame in pressed_, press_point_, last_point_ and dragging_.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace cl {

namespace {
constexpr float kDragThreshold = 10.0f;

// A parent comes before its children, so children draw over it. An inactive object cuts off its
// whole branch; one without a RectTransform is left out, but its children are still visited.
void walk(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->active_in_hierarchy()) return;
    if (o->get_component<RectTransform>()) out.push_back(o);
    for (int i = 0; i < o->child_count(); ++i) walk(o->child(i), out);
}
}  // namespace

std::vector<GameObject*> UiSystem::draw_order() const {
    std::vector<Canvas*> canvases;
    // A Canvas counts only on an object without a parent; the sort_order of a nested one is not
    // read.
    for (auto& o : engine_.objects())
        if (!o->destroyed() && o->active_in_hierarchy())
            if (auto* c = o->get_component<Canvas>(); c && !o->parent()) canvases.push_back(c);
    // Stable, so canvases with equal sort_order keep the engine's object order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    std::vector<GameObject*> out;
    for (Canvas* c : canvases) walk(&c->game_object(), out);
    return out;
}

GameObject* UiSystem::hit_test(glm::vec2 p) const {
    if (p.y < insets_.top || p.y >= 1920.0f - insets_.bottom) return nullptr;
    const auto order = draw_order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        auto* rt = o->get_component<RectTransform>();
        if (!rt->contains(p)) continue;
        auto* img = o->get_component<Image>();
        // An image with raycast_target stops the press even if nothing on it handles pointers,
        // which is how a panel covers the buttons below it.
        bool takes = img && img->enabled() && img->raycast_target;
        for (auto& c : o->components())
            if (c->alive() && c->handles_pointer() && c->is_active_and_enabled()) takes = true;
        if (takes) return o;
    }
    return nullptr;
}

Behaviour* UiSystem::handler_for(GameObject* hit) const {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->alive() && c->handles_pointer() && c->is_active_and_enabled()) return c.get();
    return nullptr;
}

std::vector<Button*> UiSystem::reachable_buttons() const {
    std::vector<Button*> out;
    for (GameObject* o : draw_order()) {
        auto* b = o->get_component<Button>();
        if (!b || !b->can_click()) continue;
        const glm::vec4 r = o->get_component<RectTransform>()->screen_rect();
        GameObject* hit = hit_test({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
        if (hit && handler_for(hit) == b) out.push_back(b);
    }
    return out;
}

Button* UiSystem::focus_target() const {
    const auto list = reachable_buttons();
    if (list.empty()) return nullptr;
    // The focus holds only while its button is still reachable; otherwise the default is chosen
    // afresh.
    if (Button* f = focus_.get(); f && std::find(list.begin(), list.end(), f) != list.end()) return f;
    for (Button* b : list)
        if (!b->cancel) return b;
    return list.front();
}

void UiSystem::move_focus(int step) {
    const auto list = reachable_buttons();
    if (list.empty()) return;
    Button* current = focus_.get();
    auto it = std::find(list.begin(), list.end(), current);
    if (it == list.end()) {
        focus_ = focus_target();
    } else {
        const int n = static_cast<int>(list.size());
        const int i = static_cast<int>(it - list.begin());
        // % keeps the sign of the dividend, hence the added n: with 3 buttons, step -1 from index
        // 0 gives (-1 + 3) % 3 = 2.
        focus_ = list[static_cast<std::size_t>(((i + step) % n + n) % n)];
    }
    ring_ = true;
}

bool UiSystem::press_focused() {
    Button* b = focus_target();
    // Enter must not press the pause button (a cancel button) unless the player moved the focus there
    if (!b || (b->cancel && focus_.get() != b)) return false;
    return b->click();
}

bool UiSystem::press_cancel() {
    // Walked from the top down, so a dialog's close button wins over a pause button drawn beneath
    // it.
    const auto list = reachable_buttons();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->cancel) return (*it)->click();
    return false;
}

const Button* UiSystem::focus_ring(bool gamepad_connected) const {
    return ring_ || gamepad_connected ? focus_target() : nullptr;
}

void UiSystem::keys() {
    Input& in = engine_.input();
    if (in.pointer_went_down()) ring_ = false;
    // the ring goes with the panel it was on
    if (ring_ && focus_ && focus_target() != focus_.get()) ring_ = false;
    if (in.get_key_down("tab")) move_focus(in.get_key("left shift") || in.get_key("right shift") ? -1 : 1);
    // Space and the arrows are also a level's own keys (a tap, a step, steering): they reach the buttons
    // once the ring shows, or while the game is paused (the pause menu, the result panels)
    const bool navigating = ring_ || engine_.time().scale == 0.0f;
    if (navigating && (in.get_key_down("down") || in.get_key_down("right"))) move_focus(1);
    if (navigating && (in.get_key_down("up") || in.get_key_down("left"))) move_focus(-1);
    if (in.get_key_down("return") || in.get_key_down("keypad enter") || (ring_ && in.get_key_down("space")))
        press_focused();
    if (in.get_key_down("escape")) press_cancel();
}

void UiSystem::dispatch() {
    keys();
    Input& in = engine_.input();
    const glm::vec2 point = to_reference(in.mouse_position());
    PointerEvent ev{point, in.mouse_position(), point - last_point_};
    if (in.pointer_went_down()) {
        GameObject* hit = hit_test(point);
        Behaviour* h = hit ? handler_for(hit) : nullptr;
        pressed_ = h;
        // A press starts from its own point, so the jump from wherever the pointer was before does
        // not count as a drag.
        press_point_ = last_point_ = point;
        ev.delta = {0, 0};
        dragging_ = false;
        if (h) h->on_pointer_down(ev);
    }
    if (Behaviour* h = pressed_.get(); h && in.pointer_held() && point != last_point_) {
        // Measured from the press point, not per frame: five moves of 2 px the same way start a
        // drag, and moving back does not end it.
        if (!dragging_ && glm::length(point - press_point_) >= kDragThreshold) {
            dragging_ = true;
            h->on_begin_drag(ev);
        }
        if (dragging_ && pressed_) h->on_drag(ev);
    }
    last_point_ = point;
    if (in.pointer_went_up()) {
        Behaviour* h = pressed_.get();
        // Cleared before the callbacks run, so the press is already over for whatever they set
        // off.
        pressed_.reset();
        if (!h) return;
        h->on_pointer_up(ev);
        if (dragging_) h->on_end_drag(ev);
        dragging_ = false;
        if (auto* b = dynamic_cast<Button*>(h)) {
            // Tested again at the release point: sliding off the button cancels the click, sliding
            // off and back does not.
            GameObject* hit = hit_test(point);
            if (hit && handler_for(hit) == b) b->click();
        }
    }
}

}  // namespace cl
