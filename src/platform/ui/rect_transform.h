#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// Where a UI element sits, in pixels of the 1080 x 1920 reference canvas (origin top left),
// relative to the nearest ancestor that has a rect. An element anchored "top" or "bottom" keeps its
// distance to that edge of the canvas's safe area (what the banners on screen leave free) instead of
// the screen's edge.
class RectTransform : public Behaviour {
    CL_BEHAVIOUR(RectTransform)
public:
    glm::vec4 rect{0.0f, 0.0f, 100.0f, 100.0f};  // x, y, width, height
    std::string anchor;                          // "", "top" or "bottom"
    void describe(Fields& f) override;
    // a printed reference to a UI object carries its "rect"
    void inspect(json& out) const override;
    // x, y, width, height on the reference canvas (top-left origin)
    glm::vec4 screen_rect() const;
    bool contains(glm::vec2 reference_point) const;
};

// Marks the root of a screen-space UI tree; higher sort_order draws (and takes taps) on top.
class Canvas : public Behaviour {
    CL_BEHAVIOUR(Canvas)
public:
    int sort_order = 0;
    void describe(Fields& f) override;
};

}  // namespace cl
