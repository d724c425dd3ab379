/*
 * Steers the player and ends the try in a win or a death. The update reads the stick and sets
 * move; fixed_update keeps the body inside the field and turns move into motion. Being caught,
 * running out of time and touching the line each have to get their result through
 * UiManager::claim_result before die or win is set here, so one try cannot end twice. A death has
 * two stages: until dieplayer sets chwya the stick still works, afterwards it does not.
 */
#include "levels/red_light/player_controller.h"

#include <string>

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/stick_steering.h"
#include "flow/ui_manager.h"
#include "flow/win_pose.h"
#include "levels/red_light/doll_controller.h"
#include "levels/red_light/highlight.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/joystick.h"

namespace cl {

void PlayerController::describe(Fields& f) {
    describe_steering(f).field("chwya", chwya);
}

void PlayerController::start() {
    engine().target_frame_rate = 60;
    // The flag is static and outlives a single player, so each new one sets it again.
    canMove = true;
}

bool PlayerController::doll_is_looking() {
    if (!doll_) doll_ = engine().find_object_of_type<Doll_Controller>();
    // With no doll found the answer is false, and moving is then never punished; the search is
    // repeated on the next call.
    return doll_ && doll_->animcor;
}

void PlayerController::steer(float h, float v) {
    move = true;
    run_along_stick(game_object(), {h, v});
}

void PlayerController::update() {
    const glm::vec2 axes = stick_axes(joystick.get());
    const float h = axes.x, v = axes.y;
    const bool off_centre = h != 0.0f || v != 0.0f;

    if (GmRun && !die && !win) {
        if (off_centre) {
            // Using the stick is what resumes the game after on_trigger_enter has frozen time for
            // a reward.
            Time::set_time_scale(1.0f);
            // The claim comes last because it has an effect: it may be made only when the doll
            // really is looking. If it is refused, the player simply runs on.
            if (doll_is_looking() && UiManager::claim_result(LevelResult::lost, LossCause::caught)) {
                set_highlight(game_object(), true);
                die = true;
                start_routine(dieplayer());
            }
            steer(h, v);
        } else {
            move = false;
            if (Animator* anim = game_object().get_component<Animator>()) anim->set_speed(0.0f);
        }
    }
    // the first half second after being caught: still in control
    if (die && !chwya) {
        if (off_centre) {
            steer(h, v);
        } else {
            move = false;
            if (Animator* anim = game_object().get_component<Animator>()) anim->set_speed(0.0f);
        }
    }
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->t <= 0.0f && !win && !die &&
        UiManager::claim_result(LevelResult::lost, LossCause::time_up)) {
        die = true;
        start_routine(dieplayer());
    }
}

void PlayerController::fixed_update() {
    // The same two cases as in update: playing normally, or caught with control left. Outside them
    // the body is neither clamped nor driven.
    if (!((GmRun && !die && !win) || (die && !chwya))) return;
    const glm::vec3 p = transform().position();
    // Only x and z are limited. With the constructor's maxZ of 40, a z of 41.5 is put back to 40,
    // and this happens before the step's motion is applied.
    place_body(game_object(), thisRigidbody.get(),
               {glm::clamp(p.x, -maxX, maxX), p.y, glm::clamp(p.z, -maxZ, maxZ)});
    if (!canMove) return;
    if (move)
        Move();
    else if (thisRigidbody)
        thisRigidbody->set_velocity(glm::vec3(0.0f));
}

void PlayerController::on_collision_enter(const Collision& c) {
    // a second touch of the line must not start a second win (and a second coin award)
    if (win || !c.game_object || !c.game_object->compare_tag("win")) return;
    // a caught or timed-out player may still reach the line in the half second of control left
    if (!UiManager::claim_result(LevelResult::won)) return;
    // Clearing GmRun does more than end the steering: the doll's update returns early without it,
    // and the contestants stop running and being judged.
    GmRun = false;
    win = true;
    if (UiManager* ui = UiManager::instance.get()) ui->startcount = false;
    start_routine(winplayer());
}

void PlayerController::on_trigger_enter(Collider& other) {
    if (!other.game_object().compare_tag("Reward")) return;
    if (UiManager* ui = UiManager::instance.get()) {
        ui->Check_RC();
        ui->ingamereward = true;
    }
    // Hidden so that the same reward cannot be picked up a second time; time then stands still
    // until the stick is moved.
    other.game_object().set_active(false);
    Time::set_time_scale(0.0f);
}

Routine PlayerController::dieplayer() {
    co_await wait_seconds(0.5);
    // Closes the last branch of update and fixed_update that accepts the stick, so from here
    // neither of them sets a velocity, not even zero.
    chwya = true;
    // no more steering from here on: the body stays where it was caught
    if (thisRigidbody) thisRigidbody->set_velocity(glm::vec3(0.0f));
    if (auto* box = game_object().get_component<BoxCollider>()) box->set_trigger(true);
    Drav_SoundManager::play_if_present("fire" + std::to_string(engine().random().range(1, 3)));
    co_await wait_seconds(0.1);

    Drav_SoundManager::play_if_present("hit2");
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->bloodeefect) {
        if (GameObject* blood = engine().instantiate(*ui->bloodeefect, &game_object()))
            blood->transform().set_local_position({0.0f, 1.3f, 0.0f});
    }
    const int m = engine().random().range(1, 5);
    set_highlight(game_object(), false);
    if (Animator* anim = game_object().get_component<Animator>()) {
        anim->play("die" + std::to_string(m));
        // The stick may have been at rest when control ended, which leaves the animator at speed 0
        // and would freeze the death clip.
        anim->set_speed(1.0f);
    }
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    co_await wait_seconds(5.0);

    // Fetched again because the manager may have gone during the five second wait; the pointer
    // from before it must not be reused.
    ui = UiManager::instance.get();
    if (ui) {
        if (ui->losepanel) ui->losepanel->set_active(true);
        ui->startcount = false;
    }
    Time::set_time_scale(0.0f);
}

Routine PlayerController::winplayer() {
    strike_win_pose(game_object(), thisRigidbody.get());
    co_await wait_seconds(7.0);

    UiManager* ui = UiManager::instance.get();
    if (ui) {
        if (ui->winpanel) ui->winpanel->set_active(true);
        if (ui->Coins_Attraction) ui->Coins_Attraction->set_active(true);
        start_routine(ui->Levelcoins());
    }
    // Time stops only after the panel is up and the coin routine has been started.
    Time::set_time_scale(0.0f);
}

}  // namespace cl
