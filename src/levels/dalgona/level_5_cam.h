#pragma once
#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

namespace cl {

class Animator;

// The dalgona camera's moves to the result: to the player on a win, to the guard on a loss.
class Level_5_cam : public Behaviour {
    CL_BEHAVIOUR(Level_5_cam)
public:
    Ref<GameObject> win_cam_pos;
    Ref<GameObject> lose_cam_pos;
    Ease ease = Ease::OutQuad;
    Tween sequence;
    Ref<Animator> anim_player;  // of the object tagged "Player", found on the first frame
    Ref<Animator> anim_enemy;   // of the object tagged "enemy"

    void win_move();
    void lose_move();
    void animate_player();
    void animate_enemy();

    void describe(Fields& f) override;
    void start() override;

private:
    void move_to(const GameObject& pose, bool won);
};

}  // namespace cl
