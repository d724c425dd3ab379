/*
 * Draws one of the box's shapes at random in start() and offers the steps of opening the box as
 * separate calls: showing the drawn shape, hiding the other boxes and the prompt, and moving the
 * camera and lid. start() has to run before show_dagona(), which does nothing while no shape is
 * drawn.
 */
#include "levels/dalgona/level_5_box_control.h"

#include "levels/dalgona/level_5_control_dalgona.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/tween/ease_field.h"

namespace cl {

void Level_5_boxControl::describe(Fields& f) {
    f.field("list_control_dalgona", list_control_dalgona)
        .field("control_dalgona_chosen", control_dalgona_chosen)
        .field("cam", cam)
        .field("cam_pos", cam_pos)
        .field("box_cover", box_cover)
        .field("cover_pos_to_move", cover_pos_to_move)
        .field("other_boxes", other_boxes)
        .field("txt_choose_case", txt_choose_case)
        .field("panel_timer", panel_timer)
        .field("ease", ease);
}

std::string Level_5_boxControl::check_links() const {
    if (list_control_dalgona.empty()) return "list_control_dalgona: the box holds no shape";
    // An empty slot could be the one start() draws, and the box would then open with nothing
    // inside.
    for (std::size_t k = 0; k < list_control_dalgona.size(); ++k)
        if (!list_control_dalgona[k]) return "list_control_dalgona[" + std::to_string(k) + "]: no shape";
    if (!cam || !cam_pos || !box_cover || !cover_pos_to_move || !panel_timer)
        return "cam, cam_pos, box_cover, cover_pos_to_move, panel_timer: the opening needs all of them";
    return {};
}

void Level_5_boxControl::start() {
    if (list_control_dalgona.empty()) return;
    const int n = static_cast<int>(list_control_dalgona.size());
    // The draw has to stay within 0 to n - 1, as the result is used directly as an index.
    control_dalgona_chosen = list_control_dalgona[static_cast<std::size_t>(engine().random().range(0, n))];
}

void Level_5_boxControl::show_dagona() {
    if (Level_5_Control_Dalgona* d = control_dalgona_chosen.get()) d->game_object().set_active(true);
}

void Level_5_boxControl::hide_other_boxes() {
    for (auto& b : other_boxes)
        if (b) b->set_active(false);
}

void Level_5_boxControl::hide_choose_text() {
    if (txt_choose_case) txt_choose_case->set_active(false);
}

void Level_5_boxControl::move_cam_move_cover() {
    // With one of these links missing nothing moves, and the timer panel is not shown from here
    // either.
    if (!cam || !cam_pos || !box_cover || !cover_pos_to_move) return;
    sequence = Tween::sequence();
    sequence.append(Tween::move(cam->game_object(), cam_pos->transform().position(), 1.0f).set_ease(ease));
    // Appended, so the lid starts once the camera has arrived: 1.0 s plus 0.6 s puts the timer
    // panel at about 1.6 s.
    sequence.append(Tween::move(*box_cover, cover_pos_to_move->transform().position(), 0.6f).set_ease(ease));
    // The callback holds its own reference to the panel instead of this box, and tests it again
    // when the sequence ends.
    Ref<GameObject> panel = panel_timer;
    sequence.on_complete([panel] {
        if (GameObject* p = panel.get()) p->set_active(true);
    });
}

}  // namespace cl
