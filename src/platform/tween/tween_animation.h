#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

namespace cl {

// A designer-set tween on its own object that plays while the component is enabled: a pulse of its scale
// or a sway of its local position, there and back, over and over. Disabling it stops the tween and puts the
// object back as it was.
class TweenAnimation : public Behaviour {
    CL_BEHAVIOUR(TweenAnimation)
public:
    std::string kind = "scale";        // "scale" or "move"
    glm::vec3 to{1.15f, 1.15f, 1.0f};  // scale: the peak scale; move: the offset from the start
    float duration = 0.4f;             // seconds one way
    bool real_time = true;             // keeps playing while the game is paused

    void describe(Fields& f) override;
    std::string check_links() const override;
    void on_enable() override;
    void on_disable() override;
    bool playing() const { return tween_.is_playing(); }

private:
    Tween tween_;
    glm::vec3 start_scale_{1.0f}, start_position_{0.0f};
};

}  // namespace cl
