#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

// The sun: shines along its object's +z.
class DirectionalLight : public Behaviour {
    CL_BEHAVIOUR(DirectionalLight)
public:
    glm::vec4 color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 1.0f;
    void describe(Fields& f) override;
};

// Scene-wide look: ambient light, fog and the sky gradient. Without one the renderer uses these defaults.
class RenderSettings : public Behaviour {
    CL_BEHAVIOUR(RenderSettings)
public:
    glm::vec4 ambient_sky{0.62f, 0.70f, 0.82f, 1.0f};     // ambient from above
    glm::vec4 ambient_ground{0.45f, 0.40f, 0.33f, 1.0f};  // ambient from below
    glm::vec4 fog_color{0.80f, 0.89f, 0.97f, 1.0f};
    float fog_start = 25.0f;  // metres from the camera
    float fog_end = 140.0f;
    glm::vec4 sky_top{0.30f, 0.58f, 0.93f, 1.0f};
    glm::vec4 sky_horizon{0.80f, 0.90f, 0.98f, 1.0f};
    bool blob_shadows = true;     // a soft dark disc under every character
    float shadow_stretch = 1.0f;  // the disc drawn this many times longer, away from the sun (a low sun)
    void describe(Fields& f) override;
};

}  // namespace cl
