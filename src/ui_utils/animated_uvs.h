#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class MeshRenderer;

// Scrolls the texture of its renderer's material every frame (running lanes, flowing water).
class AnimatedUVs : public Behaviour {
    CL_BEHAVIOUR(AnimatedUVs)
public:
    float speedY = 0.5f;
    float speedx = 0.0f;
    float offsety = 0.0f;
    float offsetx = 0.0f;
    Ref<MeshRenderer> rend;

    void describe(Fields& f) override;
    void awake() override;
    void update() override;
};

}  // namespace cl
