#include "levels/glass_bridge/level_4_cam.h"

#include <algorithm>

#include <glm/gtx/norm.hpp>

#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease_field.h"

namespace cl {

void Level_4_cam::describe(Fields& f) {
    f.field("target", target)
        .field("ofsset", ofsset)
        .field("targetLastPos", targetLastPos)
        .field("speed_cam", speed_cam)
        .field("lowest_y", lowest_y)
        .field("ease", ease)
        .field("is_active", is_active);
}

glm::vec3 Level_4_cam::end_point() const {
    const glm::vec3 t = target->transform().position();
    return {0.0f, std::max(t.y + ofsset.y, lowest_y), t.z + ofsset.z};
}

void Level_4_cam::start_follow() {
    if (!target) return;
    ofsset = transform().position() - target->transform().position();
    targetLastPos = end_point();
    tween = Tween::move(game_object(), targetLastPos, speed_cam).set_ease(ease).set_auto_kill(false);
    is_active = true;
}

void Level_4_cam::update() {
    if (!is_active || !target) return;
    // the stored point is the camera's end point, not the target's position: with an offset the tween
    // is re-aimed every frame, an exponential approach rather than a timed move
    if (glm::distance2(target->transform().position(), targetLastPos) >= 1e-10f) {
        const glm::vec3 end = end_point();
        tween.change_end_value(end, true);
        tween.restart();
        targetLastPos = end;
    }
}

}  // namespace cl
