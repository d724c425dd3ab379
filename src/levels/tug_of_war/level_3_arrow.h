#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class Image;
class Level_3_Conroller;
class RectTransform;

// The timing bar of the tug of war: taps push the arrow forward, it slides back by itself, and the
// player's team pulls while the arrow is inside the target zone. The zone wanders between listed spots.
class Level_3_Arrow : public Behaviour {
    CL_BEHAVIOUR(Level_3_Arrow)
public:
    // the frame time one tap is worth: a tap pushes as far as one frame of this length would, however
    // long the frame it fell in
    static constexpr float kTapFrame = 1.0f / 60.0f;

    float arrow_forward_speed = 2400.0f;  // x gain per tap, over kTapFrame
    float arrow_back_speed = 150.0f;      // x loss per second
    float min_dist_arrow = 0.0f;          // clamp of the arrow's local x
    float max_dist_arrow = 500.0f;
    float dist_between_arrows = 60.0f;  // half-width of the zone
    Ref<RectTransform> pos_min_arrow;   // the bar's start point
    Ref<Image> filled_bg;
    Ref<GameObject> red_bg;
    Ref<GameObject> white_bg;
    std::vector<glm::vec4> clrs{{1, 0.2f, 0.2f, 1}, {1, 1, 1, 1}};  // 0 outside the zone, 1 inside
    std::vector<glm::vec4> safe_clrs;  // the same in the colour-blind safe palette; empty: clrs
    Ref<RectTransform> target;         // the zone's centre marker
    std::vector<Ref<RectTransform>> list_target_positions;
    int actual_pos = 0;
    float timer = 0.0f;
    float max_time = 3.0f;        // seconds per zone position
    float speed_target = 200.0f;  // pixels per second the zone travels toward its next position
    bool can_move = false;
    Ref<Level_3_Conroller> control_script;  // found on the first frame
    Ref<GameObject> Animated_hand;
    float inactivityTime = 4.0f;
    float lastInteractionTime = 0.0f;

    void decrease_on_x_arrow();
    void filled_bar();
    void check_between_arrows();
    void change_target_position();
    void EnableHand();
    void DisableHand();

    void describe(Fields& f) override;
    std::string check_links() const override;
    void start() override;
    void update() override;

private:
    bool tapped() const;
    void set_arrow_x(float x);
    float arrow_x() const;
    void carry_zone();
};

}  // namespace cl
