#pragma once
#include <glm/glm.hpp>

#include "base/level_player.h"

namespace cl {

class Image;
class Label;
class enemfight;

// The player of the final fight: tap to start (with an optional countdown and guide), the run along the
// track steered by a horizontal drag, food, the approach to the boss, the fight with the kick button, and
// the win and death routines.
class endplayerctr : public LevelPlayer {
    CL_BEHAVIOUR(endplayerctr)
public:
    float speed = 5.0f;         // screen pixels of drag to units
    float speedForward = 6.0f;  // units per second along +z
    bool gamerun = false;
    bool winlevel = false;   // reached the arena
    bool stopfolow = false;  // reached the boss: fight view
    glm::vec3 presspos{0.0f};
    glm::vec3 actualpos{0.0f};
    glm::vec3 targetPosition{0.0f};
    float smoothSpeed = 10.0f;
    bool isMoving = false;
    Ref<Image> powerbar;
    Ref<GameObject> playercanvas;
    Ref<GameObject> boss;
    Ref<GameObject> campos;
    Ref<GameObject> look;
    Ref<GameObject> fightpanel;
    Ref<GameObject> Counter;
    Ref<Label> countertext;
    bool iscounter = false;
    bool isguide = false;
    bool check = false;
    Ref<GameObject> Guide;
    Ref<GameObject> Animated_hand;
    float idleTime = 2.0f;
    float lastInteractionTime = 0.0f;
    bool enablehand = false;
    bool die = false;
    bool win = false;
    bool kick = false;

    static constexpr float kMinX = -4.5f;
    static constexpr float kMaxX = 3.0f;
    static constexpr float kFoodShare = 0.05f;
    static constexpr float kKickDamage = 0.1f;
    static constexpr float kKickInterval = 0.6f;
    static constexpr float kFightDistance = 1.2f;
    static constexpr float kApproachSpeed = 7.0f;
    // a held steering key or stick counts as this many pixels of drag per physics step
    static constexpr float kKeyDragPixels = 40.0f;

    void disablelevel7Guide();
    // the start panel's button: the same as a tap anywhere
    void tapstart();
    void kicking();
    Routine counter();
    Routine keppkicking();
    Routine winplayer();
    Routine dieplayer();
    void EnableAnimator();
    void DisableAnimator();

    bool running() const override { return gamerun; }
    void set_running(bool running) override { gamerun = running; }
    bool uses_level_clock() const override { return false; }

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_collision_enter(const Collision& c) override;
    void on_trigger_enter(Collider& other) override;

private:
    void begin_run();
    void try_start();
    void steer();
    void approach();
    void settle();
    Image* own_health() const;
    Image* boss_health() const;
    enemfight* boss_fight() const;
    void play(const std::string& state, float speed);
    bool fight_view_ = false;   // the fight panel has been shown
    bool tap_pending_ = false;  // the start button was pressed since the last physics step
};

}  // namespace cl
