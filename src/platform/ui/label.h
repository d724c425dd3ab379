#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// Text on the canvas, wrapped inside its rectangle and shrunk to fit when too long. Disabling the component
// hides the text while its object stays shown.
class Label : public Behaviour {
    CL_BEHAVIOUR(Label)
public:
    std::string text;
    float font_size = 64.0f;  // reference pixels
    // the size a text too long for the rectangle may shrink to (reference pixels); 0: three quarters of
    // font_size
    float min_font_size = 0.0f;
    glm::vec4 color{1.0f};
    std::string align = "center";  // "left", "center", "right"
    bool bold = true;
    bool outline = true;

    void describe(Fields& f) override;
    void inspect(json& out) const override;
};

// Prints a float as the label would show it: shortest form ("10", "9.5").
std::string format_number(float v);

}  // namespace cl
