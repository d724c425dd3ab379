#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace cl {

class LevelPlayer;
class UiManager;

// Put on a panel: halts the level's play and clock while the panel is shown.
class OnEnableDisableNew : public Behaviour {
    CL_BEHAVIOUR(OnEnableDisableNew)
public:
    // the level's player: red light, arena, final fight
    Ref<LevelPlayer> controller;
    Ref<UiManager> uiManager;
    Ref<LevelPlayer> Drav_L2_PlayerCont;
    Ref<LevelPlayer> endplayerctr;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    struct Saved {
        Ref<LevelPlayer> player;
        Ref<UiManager> ui;
        bool running = false;
    };
    // what this panel found when it was shown; restored when the last open halting panel goes
    std::vector<Saved> saved_;
    bool open_ = false;
    // the halting panels shown now, in this engine
    std::vector<Ref<OnEnableDisableNew>>& open_panels();
};

}  // namespace cl
