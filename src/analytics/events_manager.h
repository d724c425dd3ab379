#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// The game's one event reporter: names play events and hands them to the analytics service.
class EventsManager : public Behaviour {
    CL_BEHAVIOUR(EventsManager)
public:
    static inline Ref<EventsManager> instance;

    void MessageEvent(const std::string& name);
    void ValueandMessageEvent(const std::string& prefix, int value, const std::string& suffix);
    void ValuedMessageEvent(int value, const std::string& suffix);
    void level_up_event(int level);

    // the calls other behaviours make: each sends nothing when no reporter exists
    static void message_if_present(const std::string& name);
    static void value_and_message_if_present(const std::string& prefix, int value, const std::string& suffix);

    void awake() override;
};

// "level_no_" + ("level" + 1) + suffix, the name the level-end and pause panels report.
std::string level_event_name(int level, const std::string& suffix);

}  // namespace cl
