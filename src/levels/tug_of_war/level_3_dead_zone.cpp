/*
 * Takes a member off its team when it enters the trigger during a running contest. The tag picks
 * the team, the member leaves the controller's list, the pull shifts to the other side, and the
 * controller then checks whether the shortened team has lost.
 */
#include "levels/tug_of_war/level_3_dead_zone.h"

#include <algorithm>

#include "audio/drav_sound_manager.h"
#include "levels/tug_of_war/level_3_character.h"
#include "levels/tug_of_war/level_3_conroller.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void Level_3_DeadZone::describe(Fields& f) {
    f.field("control_script", control_script);
}

void Level_3_DeadZone::start() {
    control_script = engine().find_object_of_type<Level_3_Conroller>();
}

void Level_3_DeadZone::on_trigger_enter(Collider& other) {
    Level_3_Conroller* c = control_script.get();
    if (!c || !c->game_run) return;
    GameObject& o = other.game_object();
    const bool player_side = o.compare_tag("lvl3_pl");
    if (!player_side && !o.compare_tag("lvl3_enm")) return;
    auto* member = o.get_component<Level_3_Character>();
    // The active flag lets a member count once, even if it enters the trigger again before it is
    // destroyed.
    if (!member || !member->active) return;

    member->active = false;
    if (Animator* a = member->anim.get()) a->play("fall");
    Drav_SoundManager::play_if_present("fall1");
    auto& team = player_side ? c->players : c->enemies;
    team.erase(
        std::remove_if(team.begin(), team.end(), [&](const Ref<GameObject>& m) { return m.get() == &o; }),
        team.end());
    if (auto* rb = o.get_component<Rigidbody>()) rb->set_kinematic(false);
    // each fall is worth a quarter unit per second to the other side
    const float shift = player_side ? 0.25f : -0.25f;
    // The two speeds keep their sum: from 1 and 1, a fallen player leaves 0.75 back and 1.25
    // forward, and a fallen opponent gives 1.25 and 0.75.
    c->rope_back_speed -= shift;
    c->rope_forward_speed += shift;
    engine().destroy(&o, 4.0f);
    // The check reads the list size, so it must follow the erase.
    if (player_side)
        c->check_lose();
    else
        c->check_win();
}

}  // namespace cl
