#pragma once
#include <string>

#include "levels/dalgona/level_5_box_control.h"
#include "levels/dalgona/level_5_cam.h"
#include "levels/dalgona/level_5_control_dalgona.h"
#include "levels/dalgona/level_5_controller.h"
#include "levels/dalgona/level_5_neddle_path_follower.h"
#include "levels/dalgona/level_5_timer.h"
#include "levels/support/level_fixture.h"

namespace cl::test {

// The dalgona level: box taps through the camera, the start through the guide, holds of the screen.
class DalgonaScene : public LevelScene {
protected:
    Level_5_controller& controller() { return the<Level_5_controller>(); }
    Level_5_timer& clock() { return the<Level_5_timer>(); }
    Level_5_boxControl& box(int k);
    // the shape of the chosen box, and its needle
    Level_5_Control_Dalgona& shape();
    level_5_neddlePathFollower& needle();
    int check_points() { return static_cast<int>(shape().list_dalgona_part_pos.size()); }
    bool cut(int part) {
        return shown(shape().dalgona_break_parts[part]) && !shown(shape().dalgona_parts[part]);
    }

    // a tap where the object appears through the main camera
    void tap_object(GameObject& o);
    // taps box k and waits for the camera and the lid; false when the timer panel never shows
    ::testing::AssertionResult open_box(int k);
    // the start button, then the guide's tap: the clock runs and the shape takes holds
    ::testing::AssertionResult start_cutting();
    // holds the screen (the pointer, low on it, clear of every button) for `seconds`, then lets go for a
    // frame
    void hold(double seconds);
    // holds of `piece` seconds with a short rest between them until the try has a result
    bool cut_in_safe_holds(double piece = 2.5, double max_seconds = 60.0);
};

}  // namespace cl::test
