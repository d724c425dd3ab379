#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Label;
class Level_4_Controller;

// The glass bridge's countdown clock: one tick every max_time seconds; at zero every panel shatters.
class Level_4_Timer : public Behaviour {
    CL_BEHAVIOUR(Level_4_Timer)
public:
    Ref<Label> text_timer;
    float total_time = 30.0f;  // ticks left
    float max_time = 1.0f;     // seconds per tick
    float timer = 0.0f;        // seconds into the current tick
    bool active = false;
    Ref<GameObject> lose_panel;
    Ref<GameObject> InGame_panel;
    Ref<Level_4_Controller> control_script;  // found on the first frame

    Routine show_lose_panel();

    void describe(Fields& f) override;
    void start() override;
    void update() override;

private:
    void show_time();
};

}  // namespace cl
