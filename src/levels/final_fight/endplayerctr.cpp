/*
 * Takes the player through the last level: the start, the steered run along z, the approach to the
 * boss, the fight and a single result. fixed_update drives the sequence, with gamerun letting the
 * run advance and winlevel, set by the trigger tagged win, handing over to approach and settle.
 * Health lives in the fill amounts of the two bar images: kicks lower them and settle reads them
 * to decide the outcome. The boss's fight, die and win flags are set from here, so enemfight
 * depends on this class to begin and end its kicking.
 */
#include "levels/final_fight/endplayerctr.h"

#include <string>

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/count_down.h"
#include "flow/health_bar.h"
#include "flow/level_coins.h"
#include "flow/reward_pickup.h"
#include "flow/ui_manager.h"
#include "levels/final_fight/enemfight.h"
#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace cl {

namespace {
void show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get()) g->set_active(shown);
}
void play_level_music() {
    LevelSounds::if_present([](LevelSounds& m) { m.PlayLevelAudio(); });
}
// the flow's HUD without its clock: this level keeps no time
void begin_level_hud() {
    if (UiManager* ui = UiManager::instance.get()) {
        show(ui->gameplaypanel, true);
        show(ui->pausebutton, true);
        if (ui->LevelText) ui->LevelText->set_enabled(true);
    }
}
}  // namespace

void endplayerctr::describe(Fields& f) {
    f.field("speed", speed)
        .field("speedForward", speedForward)
        .field("gamerun", gamerun)
        .field("winlevel", winlevel)
        .field("stopfolow", stopfolow)
        .field("presspos", presspos)
        .field("actualpos", actualpos)
        .field("targetPosition", targetPosition)
        .field("smoothSpeed", smoothSpeed)
        .field("isMoving", isMoving)
        .field("powerbar", powerbar)
        .field("playercanvas", playercanvas)
        .field("boss", boss)
        .field("campos", campos)
        .field("look", look)
        .field("fightpanel", fightpanel)
        .field("Counter", Counter)
        .field("countertext", countertext)
        .field("iscounter", iscounter)
        .field("isguide", isguide)
        .field("check", check)
        .field("Guide", Guide)
        .field("Animated_hand", Animated_hand)
        .field("idleTime", idleTime)
        .field("lastInteractionTime", lastInteractionTime)
        .field("enablehand", enablehand)
        .field("die", die)
        .field("win", win)
        .field("kick", kick);
    f.action("disablelevel7Guide", &endplayerctr::disablelevel7Guide)
        .action("kicking", &endplayerctr::kicking)
        .action("tapstart", &endplayerctr::tapstart);
}

std::string endplayerctr::check_links() const {
    if (!boss) return "boss: required";
    if (!campos) return "campos: required";
    if (!look) return "look: required";
    if (!fightpanel) return "fightpanel: required";
    if (!Animated_hand) return "Animated_hand: required";
    return health_bar_problem(game_object(), 2);
}

// The 2 has to agree with check_links and with the boss's keppkicking, which finds this same bar
// from the other side in order to lower it.
Image* endplayerctr::own_health() const {
    return health_image(game_object(), 2);
}

Image* endplayerctr::boss_health() const {
    return boss ? health_image(*boss, 1) : nullptr;
}

enemfight* endplayerctr::boss_fight() const {
    return boss ? boss->get_component<enemfight>() : nullptr;
}

// The speed is given with the state because it stays on the animator: a kick at 2.0 would
// otherwise pass its pace on to the next state played here.
void endplayerctr::play(const std::string& state, float s) {
    if (Animator* a = game_object().get_component<Animator>()) {
        a->play(state);
        a->set_speed(s);
    }
}

void endplayerctr::EnableAnimator() {
    show(Animated_hand, true);
}

void endplayerctr::DisableAnimator() {
    show(Animated_hand, false);
}

void endplayerctr::start() {
    engine().target_frame_rate = 60;
    // check is also a described field; left true, it would make try_start refuse every tap.
    check = false;
    lastInteractionTime = static_cast<float>(Time::time());
}

void endplayerctr::tapstart() {
    // Only leaves a note for the next physics step, so the button passes through the same guards
    // in try_start as a tap does.
    tap_pending_ = true;
}

void endplayerctr::try_start() {
    const Input& in = engine().input();
    // a tap, a click, the kick key or a steering key starts the run
    const bool pressed = in.get_mouse_button_down(0) || in.get_key_down("space") || in.get_key_down("j") ||
                         in.get_key_down("pad_x") || (in.device_axes() && in.device_axes()->x != 0.0f) ||
                         tap_pending_;
    // Used up even when the start is refused below, so a press made while the guide is open cannot
    // start the run later.
    tap_pending_ = false;
    if (!pressed || gamerun || isguide || check) return;
    UiManager* ui = UiManager::instance.get();
    if (iscounter) {
        // Set before the routine starts, so a second tap cannot begin another countdown. The
        // countdown route does not clear it afterwards: try_start stays closed and
        // disablelevel7Guide starts the run.
        check = true;
        if (ui) show(ui->startpanel, false);
        start_routine(counter());
        return;
    }
    play_level_music();
    gamerun = true;
    begin_level_hud();
    play("run", 1.2f);
    if (ui) show(ui->startpanel, false);
}

// The end of the countdown does not start the run. It raises the guide, and the player waits until
// disablelevel7Guide is called.
Routine endplayerctr::counter() {
    co_await count_down(Counter, countertext);
    isguide = true;
    show(Guide, true);
}

void endplayerctr::disablelevel7Guide() {
    play_level_music();
    isguide = false;
    // This route fixes the steering speed at 5, whatever value the field was given.
    speed = 5.0f;
    gamerun = true;
    begin_level_hud();
    play("run", 1.2f);
    show(Guide, false);
    show(playercanvas, true);
}

void endplayerctr::steer() {
    const Input& in = engine().input();
    const float dt = Time::delta_time();
    const float key_axis = in.device_axes() ? in.device_axes()->x : 0.0f;
    const bool touch = in.get_mouse_button(0);
    if (!touch && key_axis == 0.0f) return;
    const glm::vec3 pointer{in.mouse_position(), 0.0f};
    if (touch) {
        // Starting both points at the pointer makes the first step's drag zero, so the player does
        // not jump towards the finger.
        if (in.get_mouse_button_down(0)) {
            presspos = pointer;
            isMoving = true;
        }
        actualpos = pointer;
    } else {
        // keys and the stick steer as a steady drag
        isMoving = true;
        // Zeroed on each key step, because presspos is overwritten with actualpos further down;
        // without this a held key would give a drag of 40 once and 0 afterwards.
        presspos = transform().position() * 0.0f;
        actualpos = {key_axis * kKeyDragPixels, 0.0f, 0.0f};
    }
    // A touch already down before this method first saw a press or a key has no starting point to
    // measure from, so it is ignored.
    if (!isMoving) return;
    const glm::vec3 p = transform().position();
    targetPosition = p;
    targetPosition.x = glm::clamp(p.x + (actualpos.x - presspos.x) * speed * dt, kMinX, kMaxX);
    // Makes the next drag relative to this step, so a finger that is held still stops steering.
    presspos = actualpos;
    const glm::vec3 to = lerp(p, targetPosition, glm::clamp(smoothSpeed * dt * 0.5f, 0.0f, 1.0f));
    transform().set_position({to.x, p.y, p.z});
}

// One step of the walk to the boss, or of the fight view once he is within kFightDistance. At 7
// units per second a gap of 4.7 closes to 1.2 in about half a second. It relies on boss, campos
// and look being set, which check_links demands.
void endplayerctr::approach() {
    Transform& me = transform();
    const glm::vec3 target = boss->transform().position();
    const float dt = Time::delta_time();
    if (glm::distance(me.position(), target) >= kFightDistance) {
        play("run", 1.0f);
        me.look_at(target);
        me.set_position(move_towards(me.position(), target, kApproachSpeed * dt));
        return;
    }
    // Done once. Repeating it would set the boss's fight flag again after settle has cleared it,
    // and would play idle1 over the kicks.
    if (!fight_view_) {
        fight_view_ = true;
        show(fightpanel, true);
        play("idle1", 1.0f);
        if (enemfight* b = boss_fight()) b->fight = true;
    }
    stopfolow = true;
    me.look_at(target);
    if (Camera* cam = Camera::main_camera()) {
        Transform& c = cam->transform();
        c.set_position(move_towards(c.position(), campos->transform().position(), kApproachSpeed * dt));
        c.look_at(look->transform().position());
    }
}

// Turns an empty bar into a result. The win is tested first, so if both bars are empty in one step
// the boss falls, and win = true then blocks the loss below. The claim stands last in each
// condition, so it is not attempted until the other tests hold.
void endplayerctr::settle() {
    enemfight* b = boss_fight();
    Image* bh = boss_health();
    // each outcome only while the other is clear: bars that empty in the same step make one result
    if (bh && bh->fill_amount() <= 0.0f && b && !b->die && winlevel && !die &&
        UiManager::claim_result(LevelResult::won)) {
        b->die = true;
        b->fight = false;
        if (Animator* a = b->game_object().get_component<Animator>()) a->play("die1");
        // Holds back a kick routine that has not begun. One still waiting clears kick when it
        // resumes, but its loop then ends on win.
        kick = true;
        win = true;
        DisableAnimator();
        start_routine(winplayer());
    }
    Image* mine = own_health();
    if (mine && mine->fill_amount() <= 0.0f && !die && !win && winlevel &&
        UiManager::claim_result(LevelResult::lost, LossCause::out)) {
        if (b) {
            // Ends the boss's own kick loop, which tests win on each round; clearing fight keeps
            // his update from starting another.
            b->win = true;
            b->fight = false;
            if (Animator* a = b->game_object().get_component<Animator>()) {
                a->play("win");
                a->set_speed(1.0f);
            }
        }
        die = true;
        kick = true;
        DisableAnimator();
        start_routine(dieplayer());
    }
}

void endplayerctr::fixed_update() {
    try_start();
    if (gamerun && !winlevel) {
        glm::vec3 p = transform().position();
        p.z += speedForward * Time::delta_time();
        transform().set_position(p);
    }
    if (!winlevel) steer();
    // Movement here is written straight to the position, so velocity left in the body by a
    // collision is removed before it can push the player off course.
    if (auto* rb = game_object().get_component<Rigidbody>()) rb->set_velocity(glm::vec3(0.0f));
    if (!winlevel) return;
    // a player who reaches the arena with an empty bar loses there, without running up to the boss
    if (!fight_view_) settle();
    // A player who lost on arrival stays where he is. One who dies during the fight still gets
    // this call, so the camera finishes its move to campos.
    if (!(die && !fight_view_)) approach();
    // Once the fight view is open this is the step's one check; before that it follows the earlier
    // one and covers the step in which approach opens the fight.
    settle();
}

void endplayerctr::update() {
    // The player's win shows up here as the boss's die flag, which settle sets together with win.
    const bool over = die || (boss_fight() && boss_fight()->die);
    // The hand prompts for another kick after idleTime seconds without one. enablehand starts
    // false and is set by kicking, so by default the prompt waits for a first kick.
    if (Time::time() - lastInteractionTime >= idleTime && Animated_hand && !Animated_hand->active_self() &&
        enablehand && !over)
        EnableAnimator();
}

void endplayerctr::on_collision_enter(const Collision& c) {
    if (!c.game_object || !c.game_object->compare_tag("food")) return;
    Drav_SoundManager::play_if_present("eating");
    engine().destroy(c.game_object);
    if (Image* bar = powerbar.get()) bar->set_fill_amount(bar->fill_amount() + kFoodShare);
}

void endplayerctr::on_trigger_enter(Collider& other) {
    GameObject& o = other.game_object();
    // Ends the forward run and the steering; from the next physics step approach takes over the
    // movement.
    if (o.compare_tag("win")) {
        winlevel = true;
        return;
    }
    if (o.compare_tag("Reward")) take_reward_pickup(o);
}

void endplayerctr::kicking() {
    enablehand = true;
    start_routine(keppkicking());
    DisableAnimator();
    lastInteractionTime = static_cast<float>(Time::time());
}

// One press starts a series: after kKickInterval the loop clears kick and goes round again until
// die or win is set. A press during a kick starts a routine that finds kick true and ends at once.
// At 0.1 a kick, a full bar of 1 lasts about ten kicks, or some 5.4 seconds from the first to the
// tenth.
Routine endplayerctr::keppkicking() {
    while (!kick && !die && !win) {
        kick = true;
        play("kick" + std::to_string(engine().random().range(1, 4)), 2.0f);
        Drav_SoundManager::play_if_present("punch");
        lower_health(boss_health(), kKickDamage);
        co_await wait_seconds(kKickInterval);
        kick = false;
    }
}

Routine endplayerctr::winplayer() {
    UiManager* ui = UiManager::instance.get();
    if (ui) show(ui->wineffet, true);
    play("win", 1.0f);
    LevelSounds::if_present([](LevelSounds& s) { s.PlayWinAudio(); });
    co_await wait_seconds(7.0);
    // Fetched again because the pointer taken before the seven-second wait may no longer be valid.
    // With no manager left there is neither a panel nor a coin award.
    ui = UiManager::instance.get();
    if (!ui) co_return;
    show(ui->winpanel, true);
    start_level_coin_award(*this);
}

Routine endplayerctr::dieplayer() {
    play("die1", 1.0f);
    LevelSounds::if_present([](LevelSounds& s) { s.PlayloseAudio(); });
    co_await wait_seconds(7.0);
    UiManager* ui = UiManager::instance.get();
    if (!ui) co_return;
    show(ui->losepanel, true);
    ui->startcount = false;
}

}  // namespace cl
