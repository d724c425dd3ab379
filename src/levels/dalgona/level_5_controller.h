#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Camera;
class Level_5_Control_Dalgona;

// The dalgona level's box choice and result panels.
class Level_5_controller : public Behaviour {
    CL_BEHAVIOUR(Level_5_controller)
public:
    bool active = true;  // box taps are accepted
    Ref<Camera> cam;
    int box_layer = 0;  // layer mask the taps are cast onto
    Ref<Level_5_Control_Dalgona> control_dalgona_chosen;
    Ref<GameObject> win_panel;
    Ref<GameObject> lose_panel;

    void choose_box();
    void start_game();
    void show_win_panel();
    void show_lose_panel();

    void describe(Fields& f) override;
    std::string check_links() const override;
    std::string check_scene(const std::vector<GameObject*>& roots) const override;
    void update() override;
};

}  // namespace cl
