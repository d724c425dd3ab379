#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// The on-screen joystick: axes in [-1, 1] from the pointer's offset from its centre over its radius
// (length clamped to 1); exactly 0 while untouched. Keys, a gamepad or a script may drive it instead.
class Joystick : public Behaviour {
    CL_BEHAVIOUR(Joystick)
public:
    float dead_zone = 0.0f;
    float handle_range = 1.0f;

    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    glm::vec2 axes() const;
    // the handle's offset from the centre, for drawing, in -1..1
    glm::vec2 handle() const { return axes(); }

    void describe(Fields& f) override;
    void inspect(json& out) const override;
    bool handles_pointer() const override { return true; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_disable() override { touch_ = glm::vec2(0.0f); }

private:
    void follow(const PointerEvent& e);
    glm::vec2 touch_{0.0f};
};

}  // namespace cl
