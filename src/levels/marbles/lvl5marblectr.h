#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Rigidbody;
class lvl5marbleinstant;

// One marble: lands, is braked and retired (the next one is placed), or enters the hole and wins.
class lvl5marblectr : public Behaviour {
    CL_BEHAVIOUR(lvl5marblectr)
public:
    Ref<Rigidbody> rig;     // taken on the first frame
    bool stop = false;      // touched the ground
    bool onetime = false;   // retired
    bool timerone = false;  // the ground contact was handled
    bool finish = false;    // entered the hole

    Routine stopmarble();
    Routine winplayer();

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void on_collision_enter(const Collision& c) override;
    void on_trigger_enter(Collider& other) override;

private:
    lvl5marbleinstant* spawner();
    Ref<lvl5marbleinstant> spawner_;
};

}  // namespace cl
