#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// Keeps its object through every later scene load.
class DontDestroyMe : public Behaviour {
    CL_BEHAVIOUR(DontDestroyMe)
public:
    void start() override;
};

}  // namespace cl
