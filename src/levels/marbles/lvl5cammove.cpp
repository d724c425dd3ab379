/*
 * Moves the camera after a thrown marble and back to its start position afterwards. barpwr sets
 * followmbl on a throw, and offset keeps the distance the camera had from the spawner at the
 * start.
 */
#include "levels/marbles/lvl5cammove.h"

#include <algorithm>

#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

void lvl5cammove::describe(Fields& f) {
    f.field("startpos", startpos).field("offset", offset).field("followmbl", followmbl);
}

void lvl5cammove::start() {
    engine().target_frame_rate = 60;
    startpos = transform().position();
    spawner_ = engine().find_object_of_type<lvl5marbleinstant>();
    if (spawner_) offset = startpos - spawner_->transform().position();
}

void lvl5cammove::fixed_update() {
    lvl5marbleinstant* s = spawner_.get();
    if (s && s->win && s->lose) return;
    const float dt = Time::delta_time();
    GameObject* marble = engine().find_with_tag("marble");
    const glm::vec3 p = transform().position();
    if (marble && followmbl) {
        const glm::vec3 target = marble->transform().position() + offset;
        // Covers part of the remaining way: a delta of 0.02 gives 0.4 of it here, while the factor
        // 100 below gives 2, clamped to 1, a jump straight to startpos.
        transform().set_position(p + (target - p) * std::clamp(dt * 20.0f, 0.0f, 1.0f));
    } else if (!marble && !followmbl) {
        transform().set_position(p + (startpos - p) * std::clamp(dt * 100.0f, 0.0f, 1.0f));
    }
}

}  // namespace cl
