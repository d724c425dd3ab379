#pragma once
#include "platform/scene/behaviour.h"

namespace cl {

// On the level-complete panel: reports "level_no_N_completed" each time it is shown, then asks for an
// interstitial.
class OnEnableEvent : public Behaviour {
    CL_BEHAVIOUR(OnEnableEvent)
public:
    void on_enable() override;
};

// On the level-failed panel: reports "level_no_N_failed", then asks for an interstitial.
class OnEnableEventFail : public Behaviour {
    CL_BEHAVIOUR(OnEnableEventFail)
public:
    void on_enable() override;
};

// On the pause panel: reports "level_no_N_pause"; no ad.
class OnEnableEventPause : public Behaviour {
    CL_BEHAVIOUR(OnEnableEventPause)
public:
    void on_enable() override;
};

}  // namespace cl
