/*
 * Runs the boss's side of the fight and gives food items their place across the track. start finds
 * the player, whose script then switches fight, die and win from outside. While fight is set,
 * update keeps one kick routine going, and kick acts as the lock that prevents a second.
 */
#include "levels/final_fight/enemfight.h"

#include <string>

#include "flow/health_bar.h"
#include "levels/final_fight/endplayerctr.h"
#include "platform/anim/animator.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void enemfight::describe(Fields& f) {
    f.field("mnplayer", mnplayer)
        .field("fight", fight)
        .field("kick", kick)
        .field("die", die)
        .field("win", win);
    f.action("kicking", &enemfight::kicking);
}

std::string enemfight::check_links() const {
    return health_bar_problem(game_object(), 1);
}

void enemfight::start() {
    if (auto* p = engine().find_object_of_type<endplayerctr>()) mnplayer = &p->game_object();
}

void enemfight::kicking() {
    start_routine(keppkicking());
}

void enemfight::update() {
    if (fight) {
        if (!kick) kicking();  // the routine would end at once while a kick is under way
    } else if (die) {
        // The lock stops a late kick routine from getting into its loop. The state test replays
        // die1 if another clip has replaced it, without restarting it on each frame.
        kick = true;
        if (Animator* a = game_object().get_component<Animator>(); a && a->current_state() != "die1")
            a->play("die1");
    }
}

Routine enemfight::keppkicking() {
    while (!kick && !die && !win) {
        kick = true;
        if (Animator* a = game_object().get_component<Animator>()) {
            a->play("kick" + std::to_string(engine().random().range(1, 4)));
            a->set_speed(2.0f);
        }
        // The player's bar is found with the same 2 that endplayerctr uses. At 0.025 to 0.05 a
        // kick, a full bar of 1 lasts between 20 and 40 kicks.
        if (GameObject* p = mnplayer.get())
            lower_health(health_image(*p, 2), engine().random().range(0.025f, 0.05f));
        co_await wait_seconds(kKickInterval);
        kick = false;
    }
}

void instantfood::start() {
    glm::vec3 p = transform().position();
    // The range lies inside the player's own limits of -4.5 to 3, so the item can be reached.
    p.x = engine().random().range(kMinX, kMaxX);
    transform().set_position(p);
}

}  // namespace cl
