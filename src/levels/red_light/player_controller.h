#pragma once
#include "base/joystick_player.h"

namespace cl {

class Doll_Controller;

// The player of the red light, green light level: joystick steering, getting caught, the finish line,
// reward pick-ups and the win and death routines.
class PlayerController : public JoystickPlayer {
    CL_BEHAVIOUR(PlayerController)
public:
    static inline bool canMove = false;  // physics-step motion; set on the player's first frame

    bool chwya = false;

    PlayerController() { maxZ = 40.0f; }

    Routine dieplayer();
    Routine winplayer();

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
