#pragma once
#include <vector>

#include "base/level_player.h"

namespace cl {

class Animator;
class ParticleSystem;

// The rope assembly of the tug of war: it moves along world z toward whichever team pulls, decides the
// result at either end of its travel or when a team is down to six, and then cuts the rope.
class Level_3_Conroller : public LevelPlayer {
    CL_BEHAVIOUR(Level_3_Conroller)
public:
    float rope_back_speed = 1.0f;        // units/s toward the player's side while the player pulls
    float rope_forward_speed = 1.0f;     // units/s toward the opponents' side otherwise
    float max_dist_rope_player = -5.0f;  // lowest z: the player wins there
    float max_dist_rope_enemy = 5.0f;    // highest z: the player loses there
    bool can_pull = false;               // written every frame by the timing bar
    bool game_run = false;
    std::vector<Ref<GameObject>> players;  // the members of each team still on the rope
    std::vector<Ref<GameObject>> enemies;
    Ref<Animator> knife;
    Ref<GameObject> panel_arrow;
    Ref<GameObject> panel_win;
    Ref<GameObject> panel_lose;
    Ref<GameObject> rope;
    std::vector<Ref<ParticleSystem>> confetti;

    // a team down to six or fewer loses
    void check_win();
    void check_lose();
    Routine shoot(bool losers_are_players);
    Routine wait_win();
    Routine wait_lose();

    bool running() const override { return game_run; }
    void set_running(bool r) override { game_run = r; }
    bool uses_level_clock() const override { return false; }

    void describe(Fields& f) override;
    void update() override;

private:
    // the one end of a try: false when the try already has a result
    bool finish(bool player_won);
};

}  // namespace cl
