/*
 * Follows one thrown marble from its first touch of the ground to its retirement or its win.
 * Ground contact arms update, which waits until the marble no longer moves forward and then frees
 * the bar for another throw. Reaching the finish trigger claims the win instead. The spawner's
 * counter and its win and lose flags are shared with the bar and decide whether play goes on.
 */
#include "levels/marbles/lvl5marblectr.h"

#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "levels/marbles/barpwr.h"
#include "levels/marbles/lvl5cammove.h"
#include "levels/marbles/lvl5marbleinstant.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void lvl5marblectr::describe(Fields& f) {
    f.field("rig", rig)
        .field("stop", stop)
        .field("onetime", onetime)
        .field("timerone", timerone)
        .field("finish", finish);
}

lvl5marbleinstant* lvl5marblectr::spawner() {
    // Looked up on first use and then kept; the result can still be null, so callers test it.
    if (!spawner_) spawner_ = engine().find_object_of_type<lvl5marbleinstant>();
    return spawner_.get();
}

void lvl5marblectr::start() {
    engine().target_frame_rate = 60;
    rig = game_object().get_component<Rigidbody>();
}

void lvl5marblectr::on_collision_enter(const Collision& c) {
    // timerone latches on the first ground contact, so later bounces start no second stopmarble.
    if (timerone || !c.game_object || !c.game_object->compare_tag("ground")) return;
    stop = true;
    timerone = true;
    start_routine(stopmarble());
    lvl5marbleinstant* s = spawner();
    // When the count has reached kMarbles no throw is left, so touching the ground without having
    // scored loses.
    if (s && s->i == lvl5marbleinstant::kMarbles && !finish) s->lose = true;
}

Routine lvl5marblectr::stopmarble() {
    co_await wait_seconds(2.0);
    if (Rigidbody* rb = rig.get()) {
        // With no forward speed left, a marble still rolling after two seconds passes the velocity
        // test in update and can be retired.
        rb->set_velocity(glm::vec3(0.0f));
        rb->drag = 50.0f;
        rb->set_velocity(glm::vec3(0.0f));
    }
    log::info("entre 000000000000000");
}

void lvl5marblectr::update() {
    if (!stop || onetime) return;
    Rigidbody* rb = rig.get();
    // Throws push toward positive z, so zero or negative speed means the marble has stopped or is
    // rolling back.
    if (!rb || rb->velocity().z > 0.0f) return;
    onetime = true;
    game_object().tag = "Untagged";
    lvl5marbleinstant* s = spawner();
    // After the last marble or a score the bar stays frozen, so no further throw can start.
    if (s && s->i < lvl5marbleinstant::kMarbles && !finish) {
        s->insmarble = false;
        if (auto* bar = engine().find_object_of_type<barpwr>()) bar->stop = false;
    }
}

void lvl5marblectr::on_trigger_enter(Collider& other) {
    if (!other.game_object().compare_tag("Finish")) return;
    lvl5marbleinstant* s = spawner();
    // the level already has its result: a late roll into the hole, a second marble knocked in, or the
    // same marble back in after bouncing out pays nothing more
    if (finish || (s && (s->win || s->lose))) return;
    if (!UiManager::claim_result(LevelResult::won)) return;
    // Set only once the claim succeeds; from here a ground contact cannot flag a loss and update
    // cannot release the bar.
    finish = true;
    if (auto* cam = engine().find_object_of_type<lvl5cammove>()) cam->followmbl = true;
    if (s) s->win = true;
    start_routine(winplayer());
}

Routine lvl5marblectr::winplayer() {
    if (UiManager* ui = UiManager::instance.get()) {
        if (ui->wineffet) ui->wineffet->set_active(true);
        ui->startcount = false;
    }
    LevelSounds::if_present([](LevelSounds& s) { s.PlayWinAudio(); });
    co_await wait_seconds(5.0);
    if (UiManager* ui = UiManager::instance.get()) {
        if (ui->winpanel) ui->winpanel->set_active(true);
        if (ui->Coins_Attraction) ui->Coins_Attraction->set_active(true);
        start_routine(ui->Levelcoins());
    }
}

}  // namespace cl
