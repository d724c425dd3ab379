#pragma once
#include <string>
#include <vector>

#include "platform/render/character_rig.h"
#include "platform/render/outline.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/label.h"

namespace cl {

// Buttons of the showcase scene: step a character through the rig's states and switch its outline.
class ShowcaseControls : public Behaviour {
    CL_BEHAVIOUR(ShowcaseControls)
public:
    Ref<CharacterRig> rig;
    Ref<Outline> outline;
    Ref<Label> state_label;
    std::vector<std::string> states{"idle1", "run", "win", "happy", "kick1", "jump", "die1"};
    int index = 0;
    int presses = 0;  // button presses handled, for checks

    void NextState();
    void ToggleOutline();
    void describe(Fields& f) override;
    void start() override;

private:
    void show();
};

}  // namespace cl
