#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/behaviour.h"

namespace cl {

class CharacterRig;

// Gives a contestant one random accessory and the tracksuit colour that goes with it.
class AIPlayerAccessoryManager : public Behaviour {
    CL_BEHAVIOUR(AIPlayerAccessoryManager)
public:
    std::vector<Ref<GameObject>> accessories;
    std::vector<glm::vec4> materials;  // entry k goes with accessory k
    Ref<CharacterRig> aiRenderer;

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
