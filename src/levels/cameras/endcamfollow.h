#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class endplayerctr;

// The follow camera of the final fight's run, in physics steps, until the fight view takes over.
class endcamfollow : public Behaviour {
    CL_BEHAVIOUR(endcamfollow)
public:
    Ref<endplayerctr> playercont;
    Ref<GameObject> playercContainer;
    glm::vec3 offset{0.0f};
    float speed = 5.0f;

    void describe(Fields& f) override;
    void start() override;
    void fixed_update() override;
};

}  // namespace cl
