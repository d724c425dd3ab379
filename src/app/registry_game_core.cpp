/*
 * Fills the shared BehaviourRegistry with the types for the figures, the game flow, sound,
 * analytics events and the small UI effects. One function does it all, one add per type, after a
 * first call to add_rig_looks. Code such as the scenario runner's get command then finds a type by
 * its name in the same registry.
 */
#include "analytics/events_manager.h"
#include "analytics/on_enable_event.h"
#include "app/behaviour_registry.h"
#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/notice.h"
#include "flow/figures/doll_rig.h"
#include "flow/figures/prop_rig.h"
#include "flow/figures/rig_looks.h"
#include "flow/figures/showcase_controls.h"
#include "flow/livechance.h"
#include "flow/my_game_manager.h"
#include "flow/ui_manager.h"
#include "platform/scene/behaviour_registry.h"
#include "ui_utils/animated_uvs.h"
#include "ui_utils/loading_bar.h"
#include "ui_utils/on_enable_disable_new.h"
#include "ui_utils/palette_setting.h"
#include "ui_utils/safe_palette.h"
#include "ui_utils/small_behaviours.h"
#include "ui_utils/state_cue.h"

namespace cl {

// Each add takes its type as a template argument, so a new behaviour needs its header above as
// well as a line here.
void register_game_core_behaviours() {
    auto& r = BehaviourRegistry::instance();
    add_rig_looks();
    r.add<DollRig>();
    r.add<PropRig>();
    r.add<ShowcaseControls>();
    r.add<My_GameManager>();
    r.add<UiManager>();
    r.add<livechance>();
    r.add<EventsManager>();
    r.add<OnEnableEvent>();
    r.add<OnEnableEventFail>();
    r.add<OnEnableEventPause>();
    r.add<Drav_SoundManager>();
    r.add<LevelSounds>();
    r.add<OnEnableDisableNew>();
    r.add<LoadingBar>();
    r.add<Notice>();
    // small UI and effect behaviours
    r.add<AnimatedUVs>();
    r.add<AnimatedDots>();
    r.add<OnEnableDisable>();
    r.add<SwipeGuideController>();
    r.add<ImageFillControl>();
    r.add<OntriggerExitObjectHandling>();
    r.add<ShareApp>();
    r.add<SafePalette>();
    r.add<StateCue>();
    r.add<PaletteSetting>();
}

}  // namespace cl
