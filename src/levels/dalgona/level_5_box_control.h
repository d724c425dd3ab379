#pragma once
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

namespace cl {

class Camera;
class Level_5_Control_Dalgona;

// One closed box on the table: the candy shape drawn for it at load, and its opening.
class Level_5_boxControl : public Behaviour {
    CL_BEHAVIOUR(Level_5_boxControl)
public:
    std::vector<Ref<Level_5_Control_Dalgona>> list_control_dalgona;  // the shapes it may hold
    Ref<Level_5_Control_Dalgona> control_dalgona_chosen;             // drawn on the first frame
    Ref<Camera> cam;
    Ref<GameObject> cam_pos;  // the camera's place over this box
    Ref<GameObject> box_cover;
    Ref<GameObject> cover_pos_to_move;
    std::vector<Ref<GameObject>> other_boxes;
    Ref<GameObject> txt_choose_case;
    Ref<GameObject> panel_timer;  // shown once the lid is off
    Ease ease = Ease::OutQuad;
    Tween sequence;

    void show_dagona();
    Level_5_Control_Dalgona* get_active_dalgona() const { return control_dalgona_chosen.get(); }
    void hide_other_boxes();
    void hide_choose_text();
    void move_cam_move_cover();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
};

}  // namespace cl
