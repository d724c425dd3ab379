#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Level_3_Conroller;

// The trigger in the gap between the teams: a member dragged into it falls and weakens its team.
class Level_3_DeadZone : public Behaviour {
    CL_BEHAVIOUR(Level_3_DeadZone)
public:
    Ref<Level_3_Conroller> control_script;  // found on the first frame

    void describe(Fields& f) override;
    void start() override;
    void on_trigger_enter(Collider& other) override;
};

}  // namespace cl
