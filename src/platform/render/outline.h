#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// A coloured rim around the meshes of this object and its children while highlighted.
class Outline : public Behaviour {
    CL_BEHAVIOUR(Outline)
public:
    bool highlighted = false;
    glm::vec4 color{1.0f, 0.85f, 0.1f, 1.0f};
    float width = 0.04f;  // metres
    void describe(Fields& f) override;
};

}  // namespace cl
