#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

class Animator;

// What the level flow needs of a level's player, whatever the level: its running flag (`GmRun`,
// `gamerun`, ...). Each level's player behaviour derives from this; the flow finds it with
// `find_object_of_type<LevelPlayer>()` and never names the level's class.
class LevelPlayer : public Behaviour {
public:
    static constexpr const char* kTypeName = "LevelPlayer";  // for load errors
    // play under way: the player steers, the level's own clocks and opponents run
    virtual bool running() const = 0;
    virtual void set_running(bool running) = 0;
    // play runs on the level flow's clock (UiManager.t, startcount); false for a level that keeps its own
    // clock or none and only borrows the flow's pause button, level label and panels
    virtual bool uses_level_clock() const { return true; }
    // the animator the arena's one-time reward dialog enables on OK; none in other levels
    virtual Animator* win_cash_animator() { return nullptr; }
};

}  // namespace cl
