/*
 * Keeps the camera at the distance from the player that the scene was laid out with, easing
 * towards it after the frame's other updates.
 */
#include "levels/cameras/camfollow.h"

#include "base/level_player.h"
#include "platform/core/math.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

void camfollow::describe(Fields& f) {
    f.field("playerCont", playerCont)
        .field("playerContainer", playerContainer)
        .field("offset", offset)
        .field("speed", speed)
        .field("velocity", velocity);
}

void camfollow::start() {
    playerCont = engine().find_object_of_type<LevelPlayer>();
    if (LevelPlayer* p = playerCont.get()) {
        playerContainer = &p->game_object();
        offset = transform().position() - playerContainer->transform().position();
    }
}

void camfollow::late_update() {
    GameObject* player = playerContainer.get();
    if (!player) return;
    const float dt = Time::delta_time();
    const glm::vec3 target = player->transform().position() + offset;
    // The smoothing time is speed frames long, so a larger speed follows more slowly: 5 at 0.02 s
    // a frame gives 0.1 s. velocity carries over between frames.
    transform().set_position(smooth_damp(transform().position(), target, velocity, speed * dt, dt));
}

}  // namespace cl
