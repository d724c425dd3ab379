#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Animator;
class Doll_Controller;
class PlayerController;

// A computer contestant of the red light, green light level: runs while the doll sings, freezes when it
// looks (one in three keeps moving and is shot), stops at the finish line, is shot at the timeout.
class Drav_AiPlayer : public Behaviour {
    CL_BEHAVIOUR(Drav_AiPlayer)
public:
    Ref<PlayerController> pc;
    Ref<Doll_Controller> ec;
    float speed = 3.0f;  // units per second along its own forward axis
    float a = 1.0f;      // animator speed while running
    bool firsttime = false;
    bool onetime = false;
    bool die = false;
    bool win = false;
    bool femal = false;

    Routine stayordie();

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    // a contestant without a body reaches the line through the line's sensor, one with a body by touching it
    void on_collision_enter(const Collision& c) override;
    void on_trigger_enter(Collider& other) override;

private:
    void reach_finish();
    // the contestant's animator, looked up once (every running frame needs it)
    Animator* animator();
    Ref<Animator> anim_;
};

}  // namespace cl
