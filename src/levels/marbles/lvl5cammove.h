#pragma once
#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class lvl5marbleinstant;

// The marbles camera: follows the thrown marble, and comes back to the throwing view with the next one.
class lvl5cammove : public Behaviour {
    CL_BEHAVIOUR(lvl5cammove)
public:
    glm::vec3 startpos{0.0f};
    glm::vec3 offset{0.0f};  // camera minus spawner, at load
    bool followmbl = false;

    void describe(Fields& f) override;
    void start() override;
    void fixed_update() override;

private:
    Ref<lvl5marbleinstant> spawner_;
};

}  // namespace cl
