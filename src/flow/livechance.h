#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

class Label;

// Shows the retries left in this level slot (2 - "live") on the label of its object's first child; on the
// last try the retry button's label (optional) says that it moves on.
class livechance : public Behaviour {
    CL_BEHAVIOUR(livechance)
public:
    Ref<Label> retryLabel;
    std::string moveOnText = "NEXT LEVEL";

    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
