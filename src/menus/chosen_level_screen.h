#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Label;

// The level list's target: shows the level picked there and leads back to the menu.
class ChosenLevelScreen : public Behaviour {
    CL_BEHAVIOUR(ChosenLevelScreen)
public:
    Ref<Label> levelText;

    void BackToMenu();
    void describe(Fields& f) override;
    void start() override;
};

}  // namespace cl
