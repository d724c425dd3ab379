#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// The one-time dialog on the arena level's win panel: character 1 and 50 coins, until OK is pressed once.
class LevelPlayer;

class Onenable_Dialog : public Behaviour {
    CL_BEHAVIOUR(Onenable_Dialog)
public:
    Ref<GameObject> characterunlock_panel;
    // the arena's player; its win-cash animator is enabled on OK
    Ref<LevelPlayer> lvl2Playerctr;

    void Ok();

    void describe(Fields& f) override;
    void on_enable() override;
};

}  // namespace cl
