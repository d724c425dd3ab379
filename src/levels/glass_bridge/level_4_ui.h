#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Level_4_Controller;
class Level_4_Timer;

// The glass bridge's start panel: the button, the camera intro and the hint, then play.
class Level_4_Ui : public Behaviour {
    CL_BEHAVIOUR(Level_4_Ui)
public:
    Ref<GameObject> panel_InGame;
    Ref<GameObject> panel_start;
    Ref<Level_4_Timer> timer_script;
    Ref<Level_4_Controller> L4controller;
    Ref<Level_4_Controller> control_script;  // found on the first frame
    bool iscounter = true;                   // intro and hint before play

    void btn_start();
    void AfterHint();
    Routine counter();

    void describe(Fields& f) override;
    void start() override;

private:
    void begin_play();
};

}  // namespace cl
