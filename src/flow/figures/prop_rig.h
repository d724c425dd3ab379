#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/rig_part.h"

namespace cl {

// A simple animated prop: "knife" (state "knife_down" stabs down and stays) or "needle" ("needle_idle",
// "needle_zigzag_simple", "needle_zigzag_timeout").
class PropRig : public Drawable {
    CL_BEHAVIOUR(PropRig)
public:
    std::string kind = "needle";
    std::string state;  // used when the object has no Animator
    glm::vec4 color{0.82f, 0.85f, 0.9f, 1.0f};

    void build_parts(std::vector<RigPart>& out) const;
    void describe(Fields& f) override;
    std::string check_links() const override;
    void late_update() override;
    void draw(DrawList& out) const override;

private:
    FallbackClock clock_;
};

}  // namespace cl
