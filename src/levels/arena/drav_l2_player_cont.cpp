/*
 * Drives the arena's player, who runs along the stick, kicks the fighter last touched and wins by
 * outlasting the clock. update reads the stick, the target's distance and both endings, while
 * fixed_update moves the body; both keep it inside the arena. Contacts choose enemplayer, and the
 * kick button starts a repeating routine that lowers that fighter's health bar. The fill of a bar
 * is the health itself, so the player is lost when its own reaches 0. Each ending must win
 * UiManager::claim_result before its flag is set and its routine starts.
 */
#include "levels/arena/drav_l2_player_cont.h"

#include <string>

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "base/stick_steering.h"
#include "flow/health_bar.h"
#include "flow/level_coins.h"
#include "flow/my_game_manager.h"
#include "flow/reward_pickup.h"
#include "flow/ui_manager.h"
#include "flow/win_pose.h"
#include "levels/arena/lvl2_player_ai.h"
#include "menus/onenable_dialog.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/services/haptics.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"

namespace cl {

namespace {
// the one-time character dialog on the win panel is up: its OK pays the coins instead
bool unlock_dialog_shown(Engine& e) {
    // The whole hierarchy counts: a panel that is switched on under a hidden parent is not on
    // show.
    for (Onenable_Dialog* d : e.find_objects_of_type<Onenable_Dialog>())
        if (d->characterunlock_panel && d->characterunlock_panel->active_in_hierarchy()) return true;
    return false;
}
}  // namespace

void Drav_L2_PlayerCont::describe(Fields& f) {
    describe_steering(f)
        .field("stay", stay)
        .field("kick", kick)
        .field("enemplayer", enemplayer)
        .field("img", img)
        .field("buttonAnimator", buttonAnimator)
        .field("idleTime", idleTime)
        .field("lastInteractionTime", lastInteractionTime)
        .field("WinCashAnimImg", WinCashAnimImg);
    f.action("kicking", &Drav_L2_PlayerCont::kicking);
}

std::string Drav_L2_PlayerCont::check_links() const {
    if (!buttonAnimator) return "buttonAnimator: the kick button's animator is required";
    return health_bar_problem(game_object(), 1);
}

Animator* Drav_L2_PlayerCont::win_cash_animator() {
    return WinCashAnimImg.get();
}

void Drav_L2_PlayerCont::EnableAnimator() {
    if (Animator* a = buttonAnimator.get()) a->set_enabled(true);
}

void Drav_L2_PlayerCont::DisableAnimator() {
    if (Animator* a = buttonAnimator.get()) a->set_enabled(false);
}

void Drav_L2_PlayerCont::start() {
    // Stays off until winplayer switches it on along with the coin award.
    if (Animator* a = WinCashAnimImg.get()) a->set_enabled(false);
    EnableAnimator();
    lastInteractionTime = static_cast<float>(Time::time());
    engine().target_frame_rate = 60;
    canMove = true;
    img = health_image(game_object(), 1);
    // The floor height is taken once, and held_position puts every later y back to it, so the body
    // can neither climb nor sink.
    ground_y_ = transform().position().y;
}

void Drav_L2_PlayerCont::update() {
    Animator* anim = game_object().get_component<Animator>();
    if (GmRun && !die && !win) {
        const glm::vec2 axes = stick_axes(joystick.get());
        if (axes.x != 0.0f || axes.y != 0.0f) {
            // Steering breaks off the kicks: keppkicking sees this at its next check and ends.
            stay = false;
            move = true;
            // A reward pick-up leaves the time scale at 0, and moving the stick is what sets the
            // level going again.
            Time::set_time_scale(1.0f);
            run_along_stick(game_object(), axes);
        } else {
            // Idle is played once, on the frame the stick is let go. Playing it every frame would
            // cut off the kick animations of a standing player.
            if (move && anim) anim->play("idle1");
            move = false;
        }
        // kick says that the target is in reach, not that a kick is under way, which is stay. With
        // no target it keeps its last value, so keppkicking checks for the target as well.
        if (GameObject* e = enemplayer.get())
            kick = glm::distance(transform().position(), e->transform().position()) <= kReach;
        // claim_result has to come last: it takes the result when called, so asking before the
        // health test would claim a loss for a living player.
        if (img && img->fill_amount() <= 0.0f && !die &&
            UiManager::claim_result(LevelResult::lost, LossCause::out)) {
            die = true;
            start_routine(dieplayer());
        }
        // the physics steps of this frame may have pushed the player: it is drawn where it holds
        if (!die) hold_position();
    }
    UiManager* ui = UiManager::instance.get();
    // Running out of time is a win in this level. The loss is tested first, so a player whose
    // health and time end in the same frame has lost. t stays at or below 0 afterwards, and the
    // win flag keeps the routine from starting again.
    if (ui && ui->t <= 0.0f && !die && !win && UiManager::claim_result(LevelResult::won)) {
        win = true;
        start_routine(winplayer());
    }
    // Only a kick counts as interaction here: a player who just runs about gets the button's
    // animation back after idleTime.
    if (Time::time() - lastInteractionTime >= idleTime && buttonAnimator && !buttonAnimator->enabled())
        EnableAnimator();
}

void Drav_L2_PlayerCont::fixed_update() {
    if (!GmRun || die || win) return;
    hold_position();
    // With canMove off the body is still held inside the arena; only the steering stops.
    if (!canMove) return;
    if (move)
        Move();
    else if (thisRigidbody)
        thisRigidbody->set_velocity(glm::vec3(0.0f));
}

void Drav_L2_PlayerCont::hold_position() {
    place_body(game_object(), thisRigidbody.get(), held_position(transform().position()));
}

// Returns p at floor height and within the arena's bounds. While the stick is idle it also stays
// within kShoveLimit of held_, the spot where the player stopped. The first call after moving
// records that spot, and moving again gives it up.
glm::vec3 Drav_L2_PlayerCont::held_position(const glm::vec3& p) {
    glm::vec3 q{glm::clamp(p.x, -maxX, maxX), ground_y_, glm::clamp(p.z, -maxZ, maxZ)};
    if (move) {
        holding_ = false;
        return q;
    }
    if (!holding_) {
        holding_ = true;
        held_ = q;
    }
    // the fighters are kinematic: their bodies would bulldoze a still player across the arena
    const glm::vec2 off{q.x - held_.x, q.z - held_.z};
    const float len = glm::length(off);
    if (len > kShoveLimit) {
        // Shortens the push to the limit along its own direction: with a limit of 0.5, an offset
        // of (3, 4) has length 5 and becomes (0.3, 0.4).
        const glm::vec2 at = glm::vec2{held_.x, held_.z} + off * (kShoveLimit / len);
        q.x = at.x;
        q.z = at.y;
    }
    return q;
}

// Fighters are known by the tag and their lvl2playerAi together, and a dead one is not taken as a
// target. With several in contact the last one reported wins. The target is kept after contact
// ends, so the distance test in update decides whether a kick can land.
void Drav_L2_PlayerCont::touch(const Collision& c) {
    if (!c.game_object || !c.game_object->compare_tag("Player")) return;
    auto* ai = c.game_object->get_component<lvl2playerAi>();
    if (ai && !ai->die) enemplayer = c.game_object;
}

void Drav_L2_PlayerCont::on_collision_enter(const Collision& c) {
    touch(c);
}

void Drav_L2_PlayerCont::on_collision_stay(const Collision& c) {
    touch(c);
}

void Drav_L2_PlayerCont::on_trigger_enter(Collider& other) {
    if (other.game_object().compare_tag("Reward")) take_reward_pickup(other.game_object());
}

void Drav_L2_PlayerCont::kicking() {
    // stay also means that kicking is under way, so further presses do nothing until steering
    // clears it.
    if (stay || die || win) return;
    stay = true;
    // a press soon after moving finds the last routine still in its wait: it carries on instead
    if (!routine_running(kick_routine_)) kick_routine_ = start_routine(keppkicking());
    DisableAnimator();
    lastInteractionTime = static_cast<float>(Time::time());
}

// Kicks once straight away, then again after each kKickInterval until the player steers or the try
// ends. The flags are read after the wait, so the kick in progress always runs its interval.
Routine Drav_L2_PlayerCont::keppkicking() {
    do {
        Animator* anim = game_object().get_component<Animator>();
        const int n = engine().random().range(1, 4);
        if (anim) {
            anim->play("kick" + std::to_string(n));
            anim->set_speed(2.0f);
        }
        if (auto* h = engine().system<Haptics>()) h->pulse("selection");
        // The animation and the pulse come even with nobody in reach; turning, sound and damage
        // need a target.
        if (GameObject* e = enemplayer.get(); kick && e) {
            transform().look_at(e->transform().position());
            Drav_SoundManager::play_if_present("punch");
            Image* bar = nullptr;
            if (auto* ai = e->get_component<lvl2playerAi>()) bar = ai->img.get();
            // The fighter's own bar is used when it has one; otherwise it is looked up the way
            // start finds the player's.
            lower_health(bar ? bar : health_image(*e, 1), kKickDamage);
        }
        co_await wait_seconds(kKickInterval);
    } while (stay && !win && !die);
}

Routine Drav_L2_PlayerCont::dieplayer() {
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->bloodeefect) {
        if (GameObject* blood = engine().instantiate(*ui->bloodeefect, &game_object()))
            blood->transform().set_local_position({0.0f, 1.3f, 0.0f});
    }
    // fallen: the fighters walking past no longer push the body about
    if (thisRigidbody) thisRigidbody->set_kinematic(true);
    if (Animator* anim = game_object().get_component<Animator>()) {
        anim->play("die" + std::to_string(engine().random().range(1, 5)));
        anim->set_speed(1.0f);
    }
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    co_await wait_seconds(7.0);
    // Looked up again because the HUD may have gone during the seven seconds, which would leave
    // the earlier pointer dangling.
    ui = UiManager::instance.get();
    if (!ui) co_return;
    if (ui->losepanel) ui->losepanel->set_active(true);
    // The clock runs on during the fall, but it can no longer bring a win: die is set and the
    // result is taken.
    ui->startcount = false;
}

Routine Drav_L2_PlayerCont::winplayer() {
    strike_win_pose(game_object(), thisRigidbody.get());
    co_await wait_seconds(5.0);
    UiManager* ui = UiManager::instance.get();
    // Has to come before the dialog test below, since a dialog on this panel counts as shown only
    // while the panel is active too.
    if (ui && ui->winpanel) ui->winpanel->set_active(true);
    My_GameManager* gm = My_GameManager::instance.get();
    // Without a manager in the scene the same key is read straight from the store. Slots count
    // from 0, so slot 1 is logged as Level_2.
    if (level_slot(gm ? gm->getLevel() : engine().require<PrefsStore>().get_int(keys::level, 0)) == 1)
        log::info("Level_2");
    // the first win in this slot pays through the dialog's OK; every other win pays here
    if (unlock_dialog_shown(engine())) co_return;
    start_level_coin_award(*this);
    if (Animator* a = WinCashAnimImg.get()) a->set_enabled(true);
}

}  // namespace cl
