#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// The first scene's only job: after a moment, hand over to the ad start-up scene.
class Goto_Next_Scene : public Behaviour {
    CL_BEHAVIOUR(Goto_Next_Scene)
public:
    void start() override;

private:
    Routine Delay();
};

}  // namespace cl
