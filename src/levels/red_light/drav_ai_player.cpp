/*
 * Runs one contestant toward the line and decides at each look whether it is shot. While the
 * doll's animcor is false, update moves it forward; when it turns true, update starts stayordie
 * once, with onetime as the guard. The timeout uses the same routine with die already set. Both
 * die and win stop the running, and reach_finish sets win from either kind of contact.
 */
#include "levels/red_light/drav_ai_player.h"

#include <string>

#include "audio/drav_sound_manager.h"
#include "flow/ui_manager.h"
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/highlight.h"
#include "levels/red_light/player_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

void Drav_AiPlayer::describe(Fields& f) {
    f.field("pc", pc)
        .field("ec", ec)
        .field("speed", speed)
        .field("a", a)
        .field("firsttime", firsttime)
        .field("onetime", onetime)
        .field("die", die)
        .field("win", win)
        .field("femal", femal);
}

Animator* Drav_AiPlayer::animator() {
    if (!anim_) anim_ = game_object().get_component<Animator>();
    return anim_.get();
}

void Drav_AiPlayer::start() {
    Random& rng = engine().random();
    speed = rng.range(2.8f, 3.4f);
    ec = engine().find_object_of_type<Doll_Controller>();
    pc = engine().find_object_of_type<PlayerController>();
    if (Animator* anim = animator()) anim->play("idle" + std::to_string(rng.range(1, 6)));
}

namespace {
const StateName kRun("run");  // asked for every frame a contestant runs
}  // namespace

void Drav_AiPlayer::update() {
    PlayerController* player = pc.get();
    if (player && player->GmRun && !die && !win) {
        if (ec && ec->animcor) {
            // Drawn anew on every frame of the look, so the last draw is the speed of the next
            // run. The range in start therefore holds only until the first look.
            speed = engine().random().range(3.0f, 4.0f);
            if (!onetime) start_routine(stayordie());
        } else {
            // A running frame arms the routine again for the next look.
            onetime = false;
            Animator* anim = animator();
            if (firsttime) {
                if (anim) anim->play(kRun);
            } else {
                firsttime = true;
                // Each contestant gets its own animator speed and its own starting point in the
                // clip, so the crowd does not run in step.
                a = engine().random().range(1.0f, 1.3f);
                const float from = engine().random().range(0.0f, 20.0f);
                if (anim) anim->play(kRun, 0, from);
            }
            transform().translate(transform().forward() * (speed * Time::delta_time()));
            // Needed on every running frame, because stayordie leaves the animator at speed 0
            // after a look.
            if (anim) anim->set_speed(a);
        }
    }
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->t <= 0.0f && !win && !die) {
        // Set before the routine starts: it keeps this block from firing again next frame and
        // makes the routine end in a shot whatever its draw gives.
        die = true;
        start_routine(stayordie());
    }
}

// Serves survivors and victims alike. A survivor's animation freezes at once and the routine ends
// after the two waits, 2.2 seconds at the longest, which is well inside the doll's 4.5 second
// look. A victim goes on to the shot.
Routine Drav_AiPlayer::stayordie() {
    onetime = true;
    Random& rng = engine().random();
    if (rng.range(1, 4) == 2) {
        // Ends the forward motion in update too, so the victim gives itself away only by its
        // animation, which plays on for another 0.5 to 0.7 seconds.
        die = true;
        set_highlight(game_object(), true);
        if (Animator* anim = animator()) anim->set_speed(1.0f);
    } else if (Animator* anim = animator()) {
        anim->set_speed(0.0f);
    }
    co_await wait_seconds(rng.range(0.5f, 0.7f));

    if (Animator* anim = animator()) anim->set_speed(0.0f);
    co_await wait_seconds(rng.range(0.8f, 1.5f));

    if (!die) co_return;
    // As a trigger the collider no longer blocks those still running.
    if (auto* box = game_object().get_component<BoxCollider>()) box->set_trigger(true);
    Drav_SoundManager::play_if_present("fire" + std::to_string(rng.range(1, 3)));
    co_await wait_seconds(0.1);

    Drav_SoundManager::play_if_present(femal ? "hit1" : "hit2");
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->bloodeefect) {
        if (GameObject* blood = engine().instantiate(*ui->bloodeefect, &game_object()))
            blood->transform().set_local_position({0.0f, 1.3f, 0.0f});
    }
    const int m = rng.range(1, 5);
    set_highlight(game_object(), false);
    if (Animator* anim = animator()) {
        anim->play("die" + std::to_string(m));
        // The speed was set to 0 above, so the death clip would stand still without this.
        anim->set_speed(1.0f);
    }
    engine().destroy(&game_object(), 7.0f);
}

void Drav_AiPlayer::on_collision_enter(const Collision& c) {
    if (c.game_object && c.game_object->compare_tag("win")) reach_finish();
}

void Drav_AiPlayer::on_trigger_enter(Collider& other) {
    if (other.game_object().compare_tag("win")) reach_finish();
}

void Drav_AiPlayer::reach_finish() {
    win = true;
    transform().set_euler_angles({0.0f, 180.0f, 0.0f});
    if (Animator* anim = animator()) anim->play("idle2");
}

}  // namespace cl
