#pragma once
#include "base/level_player.h"

namespace cl {

class Label;
class Level_5_controller;

// The dalgona clock and its start panel. Its running flag is the level's: while it runs the needle cuts
// and the clock counts down.
class Level_5_timer : public LevelPlayer {
    CL_BEHAVIOUR(Level_5_timer)
public:
    Ref<Label> text_timer;
    float total_time = 40.0f;  // the count shown
    float fulltime = 0.0f;     // total_time at load
    float max_time = 1.0f;     // seconds per tick
    float timer = 0.0f;
    bool active = false;
    Ref<GameObject> lose_panel;
    Ref<GameObject> InGame_panel;
    Ref<GameObject> imagefiller;
    Ref<GameObject> guide;
    Ref<GameObject> btn_start;
    Ref<GameObject> Red_bg;
    Ref<Level_5_controller> control_script;
    bool iscounter = false;  // start through the guide

    void btn_start_game();
    void Startgame();
    Routine counter();
    Routine show_lose_panel();

    bool running() const override { return active; }
    // a pause panel closing after the try has a result does not start the clock again
    void set_running(bool running) override;

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;

private:
    void show_time();
    void begin_cutting();
};

}  // namespace cl
