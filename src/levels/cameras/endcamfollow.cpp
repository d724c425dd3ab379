/*
 * Eases the camera toward the final-fight player plus the offset measured in start(), one physics
 * step at a time, and holds it still while that player's stopfolow is set.
 */
#include "levels/cameras/endcamfollow.h"

#include "levels/final_fight/endplayerctr.h"
#include "platform/core/math.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

void endcamfollow::describe(Fields& f) {
    f.field("playercont", playercont)
        .field("playercContainer", playercContainer)
        .field("offset", offset)
        .field("speed", speed);
}

void endcamfollow::start() {
    playercont = engine().find_object_of_type<endplayerctr>();
    if (endplayerctr* p = playercont.get()) {
        playercContainer = &p->game_object();
        offset = transform().position() - playercContainer->transform().position();
    }
}

void endcamfollow::fixed_update() {
    GameObject* player = playercContainer.get();
    if (!player || (playercont && playercont->stopfolow)) return;
    const glm::vec3 target = player->transform().position() + offset;
    // At speed 5 and a 0.02 s step, a tenth of the remaining gap closes per step, so the camera
    // slows down as it gets near.
    transform().set_position(lerp(transform().position(), target, speed * Time::delta_time()));
}

}  // namespace cl
