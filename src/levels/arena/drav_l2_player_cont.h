#pragma once
#include <glm/glm.hpp>

#include "base/joystick_player.h"

namespace cl {

class Image;

// The player of the arena brawl: joystick steering inside the arena, the kick button, survival until the
// level timer runs out, and the win and death routines.
class Drav_L2_PlayerCont : public JoystickPlayer {
    CL_BEHAVIOUR(Drav_L2_PlayerCont)
public:
    static inline bool canMove = false;  // physics-step motion; set on the player's first frame

    bool stay = false;  // kicking
    bool kick = false;  // the opponent is within reach
    Ref<GameObject> enemplayer;
    Ref<Image> img;
    Ref<Animator> buttonAnimator;
    float idleTime = 5.0f;
    float lastInteractionTime = 0.0f;
    Ref<Animator> WinCashAnimImg;

    static constexpr float kReach = 1.5f;
    static constexpr float kKickDamage = 0.2f;
    static constexpr float kKickInterval = 0.6f;
    // how far the fighters' bodies may nudge a player who stands still, in units
    static constexpr float kShoveLimit = 0.05f;

    // the kick button
    void kicking();
    Routine keppkicking();
    Routine dieplayer();
    Routine winplayer();
    void EnableAnimator();
    void DisableAnimator();

    Animator* win_cash_animator() override;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const Collision& c) override;
    void on_collision_stay(const Collision& c) override;
    void on_trigger_enter(Collider& other) override;

private:
    void touch(const Collision& c);
    void hold_position();
    // the physics step's position: inside the arena, on the floor, and near where a still player stands
    glm::vec3 held_position(const glm::vec3& p);
    float ground_y_ = 0.0f;  // the height of the first frame: contacts never push the player into the floor
    bool holding_ = false;   // standing still at held_
    glm::vec3 held_{0.0f};
    // one kick routine at a time: moving ends kicking only after the current step
    RoutineHandle kick_routine_;
};

}  // namespace cl
