#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class Engine;

// On an image or label whose colour means something (green go, red stop; good, bad): while the player has the
// colour-blind safe palette on, it shows `safe_color` (blue for go, orange for stop) instead of the scene's
// colour.
class SafePalette : public Behaviour {
    CL_BEHAVIOUR(SafePalette)
public:
    glm::vec4 safe_color{1.0f};

    // the player's setting, stored with the other settings
    static bool wanted(const Engine& engine);
    // stores the setting and recolours what is shown at once (what is hidden takes it when shown)
    static void set_wanted(Engine& engine, bool on);

    void describe(Fields& f) override;
    void awake() override;
    void on_enable() override;

private:
    void apply();
    glm::vec4 scene_color_{1.0f};  // the colour the scene gave, kept at awake
};

}  // namespace cl
