/*
 * Puts a winning player in its pose, skipping the body, effect or animator if absent; the win
 * panel is left to the caller.
 */
#include "flow/win_pose.h"

#include "audio/level_sounds.h"
#include "flow/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace cl {

void strike_win_pose(GameObject& player, Rigidbody* body) {
    player.transform().set_euler_angles({0.0f, 180.0f, 0.0f});
    if (body) body->set_velocity(glm::vec3(0.0f));
    UiManager* ui = UiManager::instance.get();
    if (ui && ui->wineffet) ui->wineffet->set_active(true);
    if (Animator* anim = player.get_component<Animator>()) {
        anim->play("win");
        // The animator may still run at another speed: the arena's kicks set it to 2.
        anim->set_speed(1.0f);
    }
    LevelSounds::if_present([](LevelSounds& s) { s.PlayWinAudio(); });
}

}  // namespace cl
