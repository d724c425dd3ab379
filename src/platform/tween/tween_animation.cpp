/*
 * Records the object's local scale and position on enable, then runs an endless sequence of two
 * tweens, out and back. The start must be captured before the tweens are built, because both end
 * values and the later restore come from it.
 */
#include "platform/tween/tween_animation.h"

#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace cl {

void TweenAnimation::describe(Fields& f) {
    f.field("kind", kind).field("to", to).field("duration", duration).field("real_time", real_time);
}

std::string TweenAnimation::check_links() const {
    if (kind != "scale" && kind != "move")
        return "kind: expected \"scale\" or \"move\", got \"" + kind + "\"";
    // Written as a negation so that NaN is refused too.
    if (!(duration > 0.0f)) return "duration: must be above 0";
    return {};
}

void TweenAnimation::on_enable() {
    Transform& t = transform();
    start_scale_ = t.local_scale();
    start_position_ = t.local_position();
    GameObject& o = game_object();
    Tween there, back;
    if (kind == "move") {
        there = Tween::move_local(o, start_position_ + to, duration);
        back = Tween::move_local(o, start_position_, duration);
    } else {
        // Scale multiplies where move adds: a start of 2 with 1.15 peaks at 2.3.
        there = Tween::scale(o, start_scale_ * to, duration);
        back = Tween::scale(o, start_scale_, duration);
    }
    there.set_ease(Ease::InOutSine);
    back.set_ease(Ease::InOutSine);
    tween_ = Tween::sequence();
    tween_.append(there).append(back).set_loops(-1).set_real_time(real_time);
    tween_.play();
}

void TweenAnimation::on_disable() {
    // A plain kill leaves the object mid-way, so both start values are written back afterwards.
    tween_.kill();
    tween_ = Tween();
    transform().set_local_scale(start_scale_);
    transform().set_local_position(start_position_);
}

}  // namespace cl
