#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class PlayerController;

// The singing doll: sings with its back to the field, turns and looks, turns back, each cycle faster.
class Doll_Controller : public Behaviour {
    CL_BEHAVIOUR(Doll_Controller)
public:
    Ref<PlayerController> pc;
    float mytimer = 5.0f;  // first singing phase, then the countdown of the current one
    float timestage = 0.0f;
    int i = 0;
    float a = 1.0f;
    bool firsttime = false;
    bool endcount = false;
    bool animcor = false;  // the doll is looking
    bool startturn = false;
    Ref<GameObject> stop;

    Routine singagain();

    void describe(Fields& f) override;
    void start() override;
    void update() override;

private:
    float yaw() const;
    void set_yaw(float y);
};

}  // namespace cl
