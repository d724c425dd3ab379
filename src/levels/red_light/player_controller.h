#pragma once
#include "base/level_player.h"

namespace cl {

class Doll_Controller;
class Joystick;
class Rigidbody;

// The player of the red light, green light level: joystick steering, getting caught, the finish line,
// reward pick-ups and the win and death routines.
class PlayerController : public LevelPlayer {
    CL_BEHAVIOUR(PlayerController)
public:
    static inline bool canMove = false;  // physics-step motion; set on the player's first frame

    Ref<Rigidbody> thisRigidbody;
    Ref<Joystick> joystick;
    float moveSpeed = 200.0f;  // times the physics step length gives units per second
    float maxX = 10.0f;
    float maxZ = 40.0f;
    bool move = false;
    bool GmRun = false;
    bool die = false;
    bool chwya = false;
    bool win = false;

    Routine dieplayer();
    Routine winplayer();
    void Move();

    bool running() const override { return GmRun; }
    void set_running(bool running) override { GmRun = running; }

    void describe(Fields& f) override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const Collision& c) override;
    void on_trigger_enter(Collider& other) override;

private:
    void steer(float h, float v);
    bool doll_is_looking();
    Ref<Doll_Controller> doll_;  // looked up the first time the player moves
};

}  // namespace cl
