#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// Moves its object at a constant velocity.
class Movement : public Behaviour {
    CL_BEHAVIOUR(Movement)
public:
    glm::vec3 movementVector{0.0f};  // units per second

    void describe(Fields& f) override;
    void update() override;
};

}  // namespace cl
