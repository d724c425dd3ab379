#pragma once
#include "base/level_player.h"

namespace cl {

class Fields;
class Joystick;
class Rigidbody;

// A level's player steered with the on-screen joystick (red light, the arena): the fields and the
// physics-step move they share.
class JoystickPlayer : public LevelPlayer {
public:
    Ref<Rigidbody> thisRigidbody;
    Ref<Joystick> joystick;
    float moveSpeed = 200.0f;  // times the physics step length gives units per second
    float maxX = 10.0f;
    float maxZ = 10.0f;
    bool move = false;
    bool GmRun = false;
    bool die = false;
    bool win = false;

    // the body's velocity follows the stick
    void Move();

    bool running() const override { return GmRun; }
    void set_running(bool running) override { GmRun = running; }

protected:
    // declares the fields above, by name
    Fields& describe_steering(Fields& f);
};

}  // namespace cl
