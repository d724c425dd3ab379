#pragma once
#include <limits>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"
#include "platform/tween/tween.h"

namespace cl {

class Transform;

// The glass bridge's follow camera: keeps its offset to the player along the bridge, x held at 0.
class Level_4_cam : public Behaviour {
    CL_BEHAVIOUR(Level_4_cam)
public:
    Ref<GameObject> target;
    glm::vec3 ofsset{0.0f};         // camera minus target when the follow starts
    glm::vec3 targetLastPos{0.0f};  // the last end point given to the tween
    float speed_cam = 1.0f;         // tween duration, seconds
    Tween tween;                    // kept alive after completion
    Ease ease = Ease::OutQuad;
    bool is_active = false;
    // world height, metres, the camera never follows below: a falling player drops out of view instead of
    // taking the camera through the deck
    float lowest_y = std::numeric_limits<float>::lowest();

    void start_follow();

    void describe(Fields& f) override;
    void update() override;

private:
    glm::vec3 end_point() const;
};

}  // namespace cl
