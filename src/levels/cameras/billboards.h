#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// Turns a world-space panel (a health bar) the way the camera faces, optionally only about some axes,
// keeps it at its first local position and pushes it along its facing.
class CameraRotateCanvas : public Behaviour {
    CL_BEHAVIOUR(CameraRotateCanvas)
public:
    bool BillboardX = true;
    bool BillboardY = true;
    bool BillboardZ = true;
    float OffsetToCamera = 0.0f;
    glm::vec3 localStartPosition{0.0f};

    void describe(Fields& f) override;
    void start() override;
    void late_update() override;
};

// Copies the main camera's rotation to its object every frame.
class BillBoard : public Behaviour {
    CL_BEHAVIOUR(BillBoard)
public:
    void update() override;
};

}  // namespace cl
