#pragma once
#include <glm/glm.hpp>

#include "flow/level_camera.h"

namespace cl {

class LevelPlayer;

// Follows the level's player with a critically damped spring, after all per-frame logic.
class camfollow : public LevelCamera {
    CL_BEHAVIOUR(camfollow)
public:
    Ref<LevelPlayer> playerCont;
    Ref<GameObject> playerContainer;
    glm::vec3 offset{0.0f};
    float speed = 5.0f;
    glm::vec3 velocity{0.0f};

    void describe(Fields& f) override;
    void start() override;
    void late_update() override;
};

}  // namespace cl
