#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// A float kept in [0, 1] however it is written: code, scene files or the scenario runner.
struct UnitFloat {
    float value = 1.0f;
};

// A coloured (optionally textured) rectangle; with a fill method only `fill_amount` of it is drawn.
// Outside a canvas it is a world-space image (health bars), drawn at its object.
class Image : public Behaviour {
    CL_BEHAVIOUR(Image)
public:
    glm::vec4 color{1.0f};
    std::string sprite;                 // texture name in assets/textures, empty = plain colour
    std::string fill_method = "none";   // "none", "horizontal", "vertical", "radial"
    bool raycast_target = true;         // takes pointer presses
    glm::vec2 world_size{1.0f, 0.15f};  // metres, for world-space images

    float fill_amount() const { return fill_amount_.value; }
    // clamped to [0, 1]
    void set_fill_amount(float f);

    void describe(Fields& f) override;
    void inspect(json& out) const override;
    std::string check_links() const override;

private:
    UnitFloat fill_amount_;
};

}  // namespace cl
