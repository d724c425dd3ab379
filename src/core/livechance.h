#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// Shows the tries left in this level slot (3 - "live") on the label of its object's first child.
class livechance : public Behaviour {
    CL_BEHAVIOUR(livechance)
public:
    void start() override;
};

}  // namespace cl
