#pragma once
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

class Animator;
class Level_5_timer;

// One candy shape: while it is active, a hold moves the needle along the outline and cuts the segment at
// each check point it reaches, in order; holding too long cracks the candy.
class Level_5_Control_Dalgona : public Behaviour {
    CL_BEHAVIOUR(Level_5_Control_Dalgona)
public:
    Ref<Animator> anim;  // the needle's
    std::string actual_anim;
    std::vector<Ref<GameObject>> list_dalgona_part_pos;  // check points, in cutting order
    std::vector<Ref<GameObject>> dalgona_parts;          // intact segment per check point
    std::vector<Ref<GameObject>> dalgona_break_parts;    // cut segment per check point
    Ref<GameObject> dalgona_center;
    std::vector<Ref<GameObject>> dalgona_center_break_parts;
    int actual_part = 0;
    Ref<GameObject> needle;  // the tip compared with the check points
    Ref<GameObject> needle_particle;
    bool active = false;
    float max_time = 3.0f;  // longest single hold, seconds
    float timer = 0.0f;     // length of the current hold
    float vibrate_timer_success = 0.0f;
    float vibrate_max_times_success = 0.5f;
    float vibrate_timer_failure = 0.0f;
    float vibrate_max_times_failure = 0.15f;
    Ref<Level_5_timer> timer_script;  // looked up whenever needed

    void check_click_timeout();
    void ResetTimer();
    void UpdateFiller();
    void check_reached_finish_part();
    void animate_needle(const std::string& state);
    void success_vibrate();
    void failure_vibrate();
    Routine show_win();
    Routine show_lose();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;

private:
    Level_5_timer* find_timer();
    void cut(int part);
};

}  // namespace cl
