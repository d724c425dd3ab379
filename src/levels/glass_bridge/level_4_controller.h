#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/level_player.h"
#include "platform/tween/tween.h"

namespace cl {

class Animator;
class Camera;
class Level_4_Glass;
class Level_4_Ui;
class Level_4_cam;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;

// The glass bridge, on the player character: the hint of the safe path, the pair offered at each step,
// taps and keys that choose a panel, the jumps, the fall and the finish.
class Level_4_Controller : public LevelPlayer {
    CL_BEHAVIOUR(Level_4_Controller)
public:
    std::vector<Ref<Level_4_Glass>> list_glasses;   // bridge order; elements 2k and 2k+1 are step k
    std::vector<std::string> glass_layer{"Glass"};  // layers a tap may hit
    std::vector<std::string> finish_layer{"Finish"};
    std::vector<Ref<MeshRenderer>> list_true_glasses;  // the safe panels in step order, set by the hint
    std::vector<glm::vec4> mats;                       // 0 plain glass, 1 selectable, 2 hint
    float tm = 1.0f;                                   // seconds each safe panel stays lit during the hint
    // for players who cannot tell the colours apart: the mats in the colour-blind safe palette (empty: mats),
    // and a note as each safe panel lights, lower for the left panel, higher for the right
    std::vector<glm::vec4> safe_mats;
    std::string hint_clip;
    float hint_pitch_left = 0.8f, hint_pitch_right = 1.25f;
    Ref<Camera> cam;
    int actual_step = 0;  // the pair offered next
    int total_no_of_steps = 0;
    bool game_run = false;
    bool start_game = false;
    bool show_start = false;
    bool active_finish = false;
    bool in_air = false;  // a jump is under way: taps wait for the landing
    float power_jump = 1.0f;
    float duration = 0.5f;
    float fall_power = 5.0f;
    Ref<Rigidbody> rb;
    Ref<Animator> anim;
    Ref<GameObject> finish_pos;  // first child: the landing point
    Ref<GameObject> my_cam;
    Ref<GameObject> cam_pos_finish;
    Ease ease = Ease::OutQuad;
    Ref<Level_4_cam> cam_follow;
    Ref<GameObject> Level_4_start_panel;
    Ref<GameObject> win_panel;
    Ref<GameObject> InGame_Panel;
    Ref<GameObject> lose_panel;
    Ref<ParticleSystem> confetti;
    Ref<Level_4_Ui> L4_UI;

    Routine manage_glasses(float tm);
    void GlassesHighlight();
    void get_next_step();
    void on_success() { get_next_step(); }
    void choose_glass();
    void jumping(glm::vec3 vec, bool bl, Level_4_Glass* glass_sc);
    void on_player_fall(Level_4_Glass* glass_sc);
    void on_final();
    void cam_to_player_pos();
    void break_all_glasses_finish();
    void break_all_glasses_and_player_fall_timeOut();
    Routine win_panel_wait();
    Routine lose_panel_wait();
    Routine cameraoff();

    bool running() const override { return game_run; }
    void set_running(bool r) override { game_run = r; }
    bool uses_level_clock() const override { return false; }

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;

private:
    void plain_all();
    void material(MeshRenderer* r, int index) const;
    void pick(Level_4_Glass* g);
    // the jump onto the finish platform (its first child is the landing point), then the win
    void jump_to_finish(GameObject& finish);
    Level_4_Glass* offered(bool right) const;
    void fall_down();
    Tween jump_;
};

}  // namespace cl
