/*
 * Advances the registered tweens once per frame, fires their completion callbacks and drops those
 * that are finished, in a single pass that packs the survivors to the front of the list. The
 * registered flag on each tween mirrors membership of that list, so code that takes a tween out
 * also clears it.
 */
#include "platform/tween/tween_system.h"

#include "platform/scene/engine.h"
#include "platform/tween/tween_state.h"

namespace cl {

void TweenSystem::add(Engine* e, const TweenPtr& t) {
    if (!e) return;
    if (auto* sys = e->system<TweenSystem>()) sys->add(t);
}

void TweenSystem::add(TweenPtr t) {
    // A second entry for the same tween would advance it twice per frame.
    if (!t || t->registered) return;
    t->registered = true;
    running_.push_back(std::move(t));
}

void TweenSystem::late_frame(float dt, float real_dt) {
    const std::size_t n = running_.size();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // callbacks may add tweens (appended past n, run from the next frame) but never remove any
        TweenState* s = running_[i].get();
        if (!s->killed && !s->parent && !s->complete && s->playing) {
            if (s->target_lost()) {
                s->killed = true;
            } else if (tween_ops::advance(*s, s->real_time ? real_dt : dt)) {
                tween_ops::fire_complete(*s);
                // Read again after the callback: one that clears complete keeps its tween in the
                // list.
                if (s->auto_kill && s->complete) s->killed = true;
            }
        }
        if (s->killed || s->parent) {
            s->registered = false;
            running_[i].reset();
        } else {
            if (keep != i) running_[keep] = std::move(running_[i]);
            ++keep;
        }
    }
    // With three tweens, the middle one dropped and one appended by a callback, keep is 2 here,
    // the newcomer moves from 3 to 2 and the list ends at size 3.
    for (std::size_t i = n; i < running_.size(); ++i) running_[keep++] = std::move(running_[i]);
    running_.resize(keep);
}

void TweenSystem::kill_all() {
    for (auto& t : running_) {
        t->killed = true;
        t->registered = false;
    }
    running_.clear();
}

}  // namespace cl
