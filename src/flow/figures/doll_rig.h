#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/rig_part.h"

namespace cl {

// The giant doll: a girl in a dress, about 4 m tall at scale 1, origin between the feet. The head follows
// the object's yaw at once and the body follows it a little later, so a turn reads head first.
class DollRig : public Drawable {
    CL_BEHAVIOUR(DollRig)
public:
    glm::vec4 skin{1.0f, 0.86f, 0.72f, 1.0f};
    glm::vec4 dress{1.0f, 0.55f, 0.12f, 1.0f};
    glm::vec4 shirt{1.0f, 0.86f, 0.25f, 1.0f};
    glm::vec4 hair{0.12f, 0.08f, 0.06f, 1.0f};
    glm::vec4 eyes{0.05f, 0.05f, 0.05f, 1.0f};  // game code may light them up while the doll watches
    float body_lag = 0.25f;                     // seconds the body trails the head in a turn
    std::string state = "idle1";

    // head turn relative to the body, in degrees (positive: toward +x)
    float head_turn() const { return head_turn_; }
    void build_parts(std::vector<RigPart>& out) const;

    void describe(Fields& f) override;
    void late_update() override;
    void draw(DrawList& out) const override;

private:
    float body_yaw_ = 0.0f, head_turn_ = 0.0f, time_ = 0.0f;
    bool has_yaw_ = false;
};

}  // namespace cl
