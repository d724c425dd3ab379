#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class PlayerController;
class UiManager;

// Put on a panel: halts the level's play and clock while the panel is shown.
class OnEnableDisableNew : public Behaviour {
    CL_BEHAVIOUR(OnEnableDisableNew)
public:
    Ref<PlayerController> controller;
    Ref<UiManager> uiManager;
    // the arena and final-fight players, reached by their declared running flag
    Ref<GameObject> Drav_L2_PlayerCont;
    Ref<GameObject> endplayerctr;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    void set_running(bool running);
};

}  // namespace cl
