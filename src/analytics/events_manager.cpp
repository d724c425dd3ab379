/*
 * Builds event names from play values and passes them to the analytics service through one local
 * helper. The instance methods do the sending; the two static calls look up the registered
 * instance first, so other behaviours need no check of their own.
 */
#include "analytics/events_manager.h"

#include <cstdint>

#include "platform/scene/engine.h"
#include "platform/scene/static_instance.h"
#include "platform/services/analytics_service.h"

namespace cl {

namespace {

// a run without the analytics service drops the event
void send(Engine& e, const std::string& name, const nlohmann::json& params = nlohmann::json::object()) {
    if (auto* a = e.system<AnalyticsService>()) a->log_event(name, params);
}

}  // namespace

void EventsManager::awake() {
    claim_instance_first_registers(instance, this);
}

void EventsManager::MessageEvent(const std::string& name) {
    send(engine(), name);
}

void EventsManager::ValueandMessageEvent(const std::string& prefix, int value, const std::string& suffix) {
    // The value is used as given, unlike in level_event_name, so the caller adds any offset:
    // "level_no_", 3 and "_pause" give "level_no_3_pause".
    send(engine(), prefix + std::to_string(value) + suffix);
}

void EventsManager::ValuedMessageEvent(int value, const std::string& suffix) {
    send(engine(), std::to_string(value) + suffix);
}

void EventsManager::level_up_event(int level) {
    send(engine(), "level_up", {{"level", static_cast<std::int64_t>(level)}});
}

void EventsManager::message_if_present(const std::string& name) {
    if (auto* e = instance.get()) e->MessageEvent(name);
}

void EventsManager::value_and_message_if_present(const std::string& prefix, int value,
                                                 const std::string& suffix) {
    if (auto* e = instance.get()) e->ValueandMessageEvent(prefix, value, suffix);
}

std::string level_event_name(int level, const std::string& suffix) {
    // Level 0 with "_failed" gives "level_no_1_failed".
    return "level_no_" + std::to_string(level + 1) + suffix;
}

}  // namespace cl
