/*
 * Moves the camera to the win or lose pose and then plays the animation of the character seen
 * there. win_move() and lose_move() share move_to() and its single sequence, and each hides the
 * other character. The animators come from start(), and one that was not found is skipped.
 */
#include "levels/dalgona/level_5_cam.h"

#include "platform/anim/animator.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/tween/ease_field.h"

namespace cl {

void Level_5_cam::describe(Fields& f) {
    f.field("win_cam_pos", win_cam_pos)
        .field("lose_cam_pos", lose_cam_pos)
        .field("ease", ease)
        .field("anim_player", anim_player)
        .field("anim_enemy", anim_enemy);
}

void Level_5_cam::start() {
    if (GameObject* p = engine().find_with_tag("Player")) anim_player = p->get_component<Animator>();
    if (GameObject* e = engine().find_with_tag("enemy")) anim_enemy = e->get_component<Animator>();
}

void Level_5_cam::animate_player() {
    if (Animator* a = anim_player.get()) a->play("happy");
}

void Level_5_cam::animate_enemy() {
    if (Animator* a = anim_enemy.get()) a->play("pistol");
}

void Level_5_cam::move_to(const GameObject& pose, bool won) {
    // Stops an earlier move first, so that two sequences do not pull the same camera in different
    // directions.
    sequence.kill();
    sequence = Tween::sequence();
    sequence.append(Tween::move(game_object(), pose.transform().position(), 1.0f).set_ease(ease));
    // Joined, so the turn runs alongside the move: it is done after 0.5 s, the move after 1 s, and
    // only then does the character's animation start.
    sequence.join(Tween::rotate(game_object(), pose.transform().euler_angles(), 0.5f).set_ease(ease));
    sequence.on_complete([this, won] { won ? animate_player() : animate_enemy(); });
}

void Level_5_cam::win_move() {
    if (win_cam_pos) move_to(*win_cam_pos, true);
    if (Animator* e = anim_enemy.get()) e->game_object().set_active(false);
}

void Level_5_cam::lose_move() {
    if (lose_cam_pos) move_to(*lose_cam_pos, false);
    if (Animator* p = anim_player.get()) p->game_object().set_active(false);
}

}  // namespace cl
