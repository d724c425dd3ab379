/*
 * Eases a camera toward the player plus the offset measured in start(), and can play an intro that
 * flies to Camerastartposition, holds there and glides back. The intro is a routine started by
 * initialCameraPos(), which describe() also registers as an action. Its glide aims at the same
 * player-plus-offset point that update() steers to.
 */
#include "levels/cameras/camfollow1.h"

#include "levels/red_light/player_controller.h"
#include "platform/core/math.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

void camfollow1::describe(Fields& f) {
    f.field("playercont", playercont)
        .field("playercContainer", playercContainer)
        .field("offset", offset)
        .field("speed", speed)
        .field("Camerastartposition", Camerastartposition);
    f.action("initialCameraPos", &camfollow1::initialCameraPos);
}

void camfollow1::start() {
    playercont = engine().find_object_of_type<PlayerController>();
    if (PlayerController* p = playercont.get()) {
        playercContainer = &p->game_object();
        offset = transform().position() - playercContainer->transform().position();
    }
}

void camfollow1::update() {
    GameObject* player = playercContainer.get();
    if (!player) return;
    const glm::vec3 target = player->transform().position() + offset;
    // Closes a share of the remaining gap: at speed 2 and a 0.02 s frame, 4 percent of it.
    transform().set_position(lerp(transform().position(), target, speed * Time::unscaled_delta_time()));
}

void camfollow1::initialCameraPos() {
    start_routine(InitialCameraMovement());
}

Routine camfollow1::InitialCameraMovement() {
    const glm::vec3 from = transform().position();
    if (GameObject* to = Camerastartposition.get()) {
        double elapsed = 0.0;
        while (elapsed < kFlight) {
            // The share of the flight done: 0.5 s into the 2 s gives 0.25, a quarter of the way.
            const float k = glm::clamp(static_cast<float>(elapsed / kFlight), 0.0f, 1.0f);
            transform().set_position(from + (to->transform().position() - from) * k);
            elapsed += Time::unscaled_delta_time();
            co_await next_frame();
        }
        // The loop ends without drawing a frame at k = 1, so the exact end point is set here.
        transform().set_position(to->transform().position());
    }
    co_await wait_real_seconds(kHold);
    GameObject* player = playercContainer.get();
    if (!player) co_return;
    glm::vec3 velocity{0.0f};
    const double began = Time::real_time();
    // aimed at where the player is now, not where it was when the glide began
    auto target = [&] { return player->transform().position() + offset; };
    while (glm::distance(transform().position(), target()) > 0.01f) {
        // The limit counts real time while the step below uses the scaled frame time, so a glide
        // slowed by the game's time scale still ends; the camera then stays where the glide left
        // it.
        if (Time::real_time() - began >= kMaxGlide) co_return;
        transform().set_position(
            smooth_damp(transform().position(), target(), velocity, kGlideSmoothing, Time::delta_time()));
        co_await next_frame();
        // The player may have gone during the wait, and target() would then read through a stale
        // pointer.
        if (!playercContainer) co_return;
    }
    transform().set_position(target());
}

}  // namespace cl
