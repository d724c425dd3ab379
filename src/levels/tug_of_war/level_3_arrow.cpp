/*
 * Runs the tug-of-war timing bar: taps push the arrow forward, it slides back otherwise, and a
 * target zone glides between listed positions. update() moves the arrow first, then refreshes the
 * fill, compares arrow and zone, and moves the zone last, so the comparison uses the zone's place
 * from the previous frame. The outcome reaches the controller through can_pull. A hint hand
 * appears after inactivityTime without a tap.
 */
#include "levels/tug_of_war/level_3_arrow.h"

#include <algorithm>

#include "levels/tug_of_war/level_3_conroller.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace cl {

namespace {
// an element's local position in the UI plane (reference pixels, relative to its parent)
glm::vec2 local_xy(const RectTransform& r) {
    return {r.rect.x, r.rect.y};
}
glm::vec2 screen_xy(const RectTransform& r) {
    // Screen coordinates let elements under different parents be compared.
    const glm::vec4 s = r.screen_rect();
    return {s.x, s.y};
}
}  // namespace

void Level_3_Arrow::describe(Fields& f) {
    f.field("arrow_forward_speed", arrow_forward_speed)
        .field("arrow_back_speed", arrow_back_speed)
        .field("min_dist_arrow", min_dist_arrow)
        .field("max_dist_arrow", max_dist_arrow)
        .field("dist_between_arrows", dist_between_arrows)
        .field("pos_min_arrow", pos_min_arrow)
        .field("filled_bg", filled_bg)
        .field("red_bg", red_bg)
        .field("white_bg", white_bg)
        .field("clrs", clrs)
        .field("target", target)
        .field("list_target_positions", list_target_positions)
        .field("actual_pos", actual_pos)
        .field("timer", timer)
        .field("max_time", max_time)
        .field("speed_target", speed_target)
        .field("can_move", can_move)
        .field("control_script", control_script)
        .field("Animated_hand", Animated_hand)
        .field("inactivityTime", inactivityTime)
        .field("lastInteractionTime", lastInteractionTime);
}

std::string Level_3_Arrow::check_links() const {
    // the zone cycles through all positions but the last: with fewer than two it has nowhere to be
    if (list_target_positions.size() < 2) return "list_target_positions: needs at least two positions";
    for (std::size_t i = 0; i < list_target_positions.size(); ++i)
        if (!list_target_positions[i]) return "list_target_positions[" + std::to_string(i) + "]: empty";
    if (clrs.size() < 2) return "clrs: needs two colours (outside, inside the zone)";
    if (!target) return "target: no zone marker";
    // std::clamp in set_arrow_x() has undefined behaviour when its lower bound is above its upper
    // one.
    if (min_dist_arrow > max_dist_arrow) return "min_dist_arrow: above max_dist_arrow";
    return {};
}

void Level_3_Arrow::start() {
    control_script = engine().find_object_of_type<Level_3_Conroller>();
    // Counts inactivity from this moment instead of from game time zero.
    lastInteractionTime = static_cast<float>(engine().time().game);
}

bool Level_3_Arrow::tapped() const {
    // no game time passes while paused: a tap then would push the arrow with nothing pulling back
    if (engine().time().scale <= 0.0f) return false;
    const Input& in = engine().input();
    return in.get_mouse_button_down(0) || in.get_key_down("space") || in.get_key_down("pad_a");
}

float Level_3_Arrow::arrow_x() const {
    auto* r = game_object().get_component<RectTransform>();
    return r ? r->rect.x : 0.0f;
}

void Level_3_Arrow::set_arrow_x(float x) {
    if (auto* r = game_object().get_component<RectTransform>())
        r->rect.x = std::clamp(x, min_dist_arrow, max_dist_arrow);
}

void Level_3_Arrow::update() {
    if (!game_object().get_component<RectTransform>()) return;
    if (tapped()) {
        // Using the fixed kTapFrame instead of the frame time makes the push per tap the same at
        // any frame rate.
        set_arrow_x(arrow_x() + arrow_forward_speed * kTapFrame);
        lastInteractionTime = static_cast<float>(engine().time().game);
        DisableHand();
    } else {
        decrease_on_x_arrow();
    }
    // The active_self() test keeps EnableHand() from being called again while the hand is already
    // showing.
    if (static_cast<float>(engine().time().game) - lastInteractionTime >= inactivityTime && Animated_hand &&
        !Animated_hand->active_self())
        EnableHand();
    filled_bar();
    check_between_arrows();
    change_target_position();
}

void Level_3_Arrow::decrease_on_x_arrow() {
    set_arrow_x(arrow_x() - arrow_back_speed * Time::delta_time());
}

void Level_3_Arrow::filled_bar() {
    auto* arrow = game_object().get_component<RectTransform>();
    if (!filled_bg || !pos_min_arrow || !arrow) return;
    // A distance of 250 gives a fill of 0.5.
    filled_bg->set_fill_amount(glm::distance(screen_xy(*pos_min_arrow), screen_xy(*arrow)) / 500.0f);
}

void Level_3_Arrow::check_between_arrows() {
    if (!target) return;
    const float t = target->rect.x;
    const float a = arrow_x();
    // The edges count as inside: with the zone at 100 and dist_between_arrows at 20, an arrow from
    // 80 to 120 is in. Both x values are local, so the two elements need a common origin.
    const bool inside = !(a < t - dist_between_arrows || a > t + dist_between_arrows);
    if (red_bg) red_bg->set_active(!inside);
    if (white_bg) white_bg->set_active(inside);
    if (filled_bg && clrs.size() >= 2) filled_bg->color = clrs[inside ? 1 : 0];
    if (Level_3_Conroller* c = control_script.get()) c->can_pull = inside;
}

void Level_3_Arrow::change_target_position() {
    const int n = static_cast<int>(list_target_positions.size());
    if (timer >= max_time) {
        ++actual_pos;
        can_move = true;
        timer = 0.0f;
        // The index wraps before it reaches the last entry: with four positions it runs 0, 1, 2,
        // 0.
        if (actual_pos >= n - 1) actual_pos = 0;
        return;
    }
    // The timer also runs during the glide, so max_time covers travel and rest together.
    timer += Time::delta_time();
    if (!can_move || !target || actual_pos < 0 || actual_pos >= n || !list_target_positions[actual_pos])
        return;
    carry_zone();
    const RectTransform& goal = *list_target_positions[actual_pos];
    // Snapping onto the goal ends the glide; can_move then stays false until the timer picks the
    // next position.
    if (glm::distance(local_xy(*target), local_xy(goal)) <= 0.02f) {
        target->rect.x = goal.rect.x;
        target->rect.y = goal.rect.y;
        can_move = false;
    }
}

void Level_3_Arrow::carry_zone() {
    // the zone glides toward its next spot at speed_target pixels per second
    const glm::vec2 from = local_xy(*target);
    const glm::vec2 to = local_xy(*list_target_positions[actual_pos]);
    const glm::vec2 d = to - from;
    const float len = glm::length(d);
    const float step = speed_target * Time::delta_time();
    // A step that would reach or pass the goal lands on it, which avoids overshoot and a division
    // by a zero length. Otherwise a step of 3 over a distance of 12 covers a quarter of the way.
    const glm::vec2 p = len <= step ? to : from + d * (step / len);
    target->rect.x = p.x;
    target->rect.y = p.y;
}

void Level_3_Arrow::EnableHand() {
    if (Animated_hand) Animated_hand->set_active(true);
}

void Level_3_Arrow::DisableHand() {
    if (Animated_hand) Animated_hand->set_active(false);
}

}  // namespace cl
