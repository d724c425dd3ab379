#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Animator;

// One member of either tug-of-war team; its body stays kinematic while it holds the rope.
class Level_3_Character : public Behaviour {
    CL_BEHAVIOUR(Level_3_Character)
public:
    bool active = false;  // on the rope; cleared when the member falls into the gap
    Ref<Animator> anim;   // its own, taken on the first frame

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
