#include "analytics/on_enable_event.h"

#include "analytics/events_manager.h"
#include "base/ad_calls.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/services/analytics_service.h"

namespace cl {

namespace {

// the level-end panels go straight to the analytics service once the reporter is known to exist
void report_level_end(Engine& e, const char* suffix) {
    auto* a = e.system<AnalyticsService>();
    if (a && EventsManager::instance)
        a->log_event(level_event_name(stored_level_slot(e.require<PrefsStore>()), suffix));
    ad_show_interstitial(e);
}

}  // namespace

void OnEnableEvent::on_enable() {
    report_level_end(engine(), "_completed");
}

void OnEnableEventFail::on_enable() {
    report_level_end(engine(), "_failed");
}

void OnEnableEventPause::on_enable() {
    EventsManager::value_and_message_if_present(
        "level_no_", stored_level_slot(engine().require<PrefsStore>()) + 1, "_pause");
}

}  // namespace cl
