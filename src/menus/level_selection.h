#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// The level list: the children of `levelsParent` are the buttons of levels 0, 1, 2, ...
class LevelSelection : public Behaviour {
    CL_BEHAVIOUR(LevelSelection)
public:
    Ref<GameObject> levelsParent;

    void PlayLevel(int levelNumber);
    // a tap on a locked level's lock
    void ShowLocked();

    void describe(Fields& f) override;
    void on_enable() override;
};

}  // namespace cl
