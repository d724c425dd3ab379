/*
 * Moves the rope and settles the contest. The update shifts it along z by the side that can_pull
 * favours, until it meets one of the two ends; check_win and check_lose settle it by team size
 * instead. All of these go through finish, which claims the result and starts shoot. That routine
 * cuts the rope, throws the losers, lets the winners cheer and passes on to wait_win or wait_lose
 * for the sounds and the panel.
 */
#include "levels/tug_of_war/level_3_conroller.h"

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "flow/level_coins.h"
#include "flow/ui_manager.h"
#include "levels/tug_of_war/level_3_character.h"
#include "platform/anim/animator.h"
#include "platform/fx/particle_system.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"

namespace cl {

namespace {
Animator* animator_of(GameObject& member) {
    // The member's own reference is filled on its first frame; before that, or on an object
    // without the component, the animator is looked up directly.
    if (auto* c = member.get_component<Level_3_Character>(); c && c->anim) return c->anim.get();
    return member.get_component<Animator>();
}
}  // namespace

void Level_3_Conroller::describe(Fields& f) {
    f.field("rope_back_speed", rope_back_speed)
        .field("rope_forward_speed", rope_forward_speed)
        .field("max_dist_rope_player", max_dist_rope_player)
        .field("max_dist_rope_enemy", max_dist_rope_enemy)
        .field("can_pull", can_pull)
        .field("game_run", game_run)
        .field("players", players)
        .field("enemies", enemies)
        .field("knife", knife)
        .field("panel_arrow", panel_arrow)
        .field("panel_win", panel_win)
        .field("panel_lose", panel_lose)
        .field("rope", rope)
        .field("confetti", confetti);
}

void Level_3_Conroller::update() {
    if (!game_run) return;
    glm::vec3 p = transform().position();
    const float dt = Time::delta_time();
    // At the default speed of 1, a 0.02 second frame moves z by 0.02, so an unbroken pull from 0
    // reaches the player's end at -5 in five seconds.
    p.z += can_pull ? -rope_back_speed * dt : rope_forward_speed * dt;
    // both ends after every move: a fall can turn either speed negative, and the rope then runs backwards
    if (p.z <= max_dist_rope_player) {
        // Put back onto the limit before finishing, so a step to -5.01 leaves the rope at exactly
        // -5.
        p.z = max_dist_rope_player;
        transform().set_position(p);
        finish(true);
    } else if (p.z >= max_dist_rope_enemy) {
        p.z = max_dist_rope_enemy;
        transform().set_position(p);
        finish(false);
    } else {
        transform().set_position(p);
    }
}

bool Level_3_Conroller::finish(bool player_won) {
    // Cleared before the claim, so the rope stops even when the try already has a result and the
    // claim is refused.
    game_run = false;
    if (!UiManager::claim_result(player_won ? LevelResult::won : LevelResult::lost, LossCause::out))
        return false;
    log::info(player_won ? "win" : "lose");
    start_routine(shoot(!player_won));
    return true;
}

void Level_3_Conroller::check_win() {
    // Counts the members left in the list, so it has to be called after the fallen one was
    // removed: seven left changes nothing, six ends the contest. A further call is harmless to the
    // result, since finish gets no second claim.
    if (enemies.size() <= 6) finish(true);
}

void Level_3_Conroller::check_lose() {
    if (players.size() <= 6) finish(false);
}

// The flag picks both the team that falls and the one that cheers. Pauses keep the order visible:
// the knife drops, the rope vanishes 0.1 seconds later, and the losers fly half a second after
// that.
Routine Level_3_Conroller::shoot(bool losers_are_players) {
    if (Animator* k = knife.get()) k->play("knife_down");
    co_await wait_seconds(0.1);
    set_active_if_set(rope, false);
    co_await wait_seconds(0.5);

    set_active_if_set(panel_arrow, false);
    // The player's side lies toward lower z, so losing players are thrown toward higher z and
    // losing enemies the other way, in both cases toward the winners.
    const float toward = losers_are_players ? 27.0f : -27.0f;
    for (const Ref<GameObject>& m : losers_are_players ? players : enemies) {
        GameObject* o = m.get();
        if (!o) continue;
        const int r = engine().random().range(3, 6);
        if (Animator* a = animator_of(*o)) a->play("fall");
        if (auto* rb = o->get_component<Rigidbody>()) {
            // Has to come before the push, because a kinematic body does not react to forces. With
            // r at 4 the impulse is 36 upward and 27 along z.
            rb->set_kinematic(false);
            rb->add_force({0.0f, 9.0f * static_cast<float>(r), toward}, ForceMode::Impulse);
        }
    }
    for (const Ref<GameObject>& m : losers_are_players ? enemies : players)
        if (GameObject* o = m.get())
            if (Animator* a = animator_of(*o)) a->play("happy");
    start_routine(losers_are_players ? wait_lose() : wait_win());
}

// The panel and the coin award come four seconds in, after the confetti and the fall sound have
// had their time.
Routine Level_3_Conroller::wait_win() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayWinAudio(); });
    for (const Ref<ParticleSystem>& c : confetti)
        if (ParticleSystem* ps = c.get()) ps->play();
    co_await wait_seconds(1.0);
    Drav_SoundManager::play_if_present("groupfall");
    co_await wait_seconds(3.0);
    set_active_if_set(panel_win, true);
    start_level_coin_award(*this);
    set_active_if_set(panel_arrow, false);
}

// Keeps the same timing as wait_win, but without confetti or coins.
Routine Level_3_Conroller::wait_lose() {
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    co_await wait_seconds(1.0);
    Drav_SoundManager::play_if_present("groupfall");
    co_await wait_seconds(3.0);
    set_active_if_set(panel_lose, true);
    set_active_if_set(panel_arrow, false);
}

}  // namespace cl
