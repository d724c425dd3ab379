#pragma once
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/engine_system.h"

namespace cl {

// Advances every enabled animator on an active object in game time, once a frame after the routines;
// states asked for during the frame take effect here.
class AnimationSystem : public EngineSystem {
public:
    void add(Animator* a);
    void animate(float dt) override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace cl
