#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class PlayerController;

// A second follow camera for the red-light player, in real time (it keeps following while the game is
// paused), with an intro flight to a start point, a pause there and a slow glide back.
class camfollow1 : public Behaviour {
    CL_BEHAVIOUR(camfollow1)
public:
    Ref<PlayerController> playercont;
    Ref<GameObject> playercContainer;
    glm::vec3 offset{0.0f};
    float speed = 2.0f;  // per second of real time
    Ref<GameObject> Camerastartposition;

    static constexpr double kFlight = 2.0;  // s, to the start point
    static constexpr double kHold = 4.0;    // s of real time there
    static constexpr float kGlideSmoothing = 5.0f;
    // a player who keeps moving keeps the glide from ever closing in: it gives way to the follow then
    static constexpr double kMaxGlide = 12.0;

    void initialCameraPos();
    Routine InitialCameraMovement();

    void describe(Fields& f) override;
    void start() override;
    void update() override;
};

}  // namespace cl
