#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Label;
class Level_3_Conroller;

// The tug of war's start panel: its button, the optional 3-2-1-GO count, then the contest.
class Level_3_Start : public Behaviour {
    CL_BEHAVIOUR(Level_3_Start)
public:
    Ref<GameObject> panel_arrow;
    Ref<GameObject> panel_start;
    Ref<GameObject> Counter;
    Ref<Label> countertext;
    bool iscounter = true;
    Ref<Level_3_Conroller> control_script;  // found on the first frame

    void btn_start();
    Routine counter();

    void describe(Fields& f) override;
    void start() override;

private:
    void begin_contest();
};

}  // namespace cl
