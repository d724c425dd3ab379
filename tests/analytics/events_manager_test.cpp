/*
 * Checks which event names reach AnalyticsService, both from direct EventsManager calls and from
 * panels being switched on. reporter() puts an EventsManager into the scene and so fills
 * EventsManager::instance, while panels() adds inactive objects that report when they are enabled.
 * A test that expects events has to call reporter() first, because without an instance the reports
 * are dropped. The last test builds its own engine to cover an absent analytics service.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events_manager.h"
#include "analytics/on_enable_event.h"
#include "app/behaviour_registry.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics_service.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class EventsTest : public EngineTest {
protected:
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& e : engine().require<AnalyticsService>().events()) out.push_back(e.name);
        return out;
    }
    void reporter() {
        load_json(R"({"objects": [{"name": "Events", "components": [{"type": "EventsManager"}]}]})");
        frames(1);
    }
    // a level-end panel, the pause panel and nothing else
    void panels() {
        // The panels start inactive, so loading them reports nothing and the first toggle() is a
        // real enable.
        load_json(R"({"objects": [
            {"name": "Win", "active": false, "components": [{"type": "OnEnableEvent"}]},
            {"name": "Lose", "active": false, "components": [{"type": "OnEnableEventFail"}]},
            {"name": "Pause", "active": false, "components": [{"type": "OnEnableEventPause"}]}]})");
        frames(1);
    }
    // Switching off again afterwards lets a later toggle of the same panel count as a new enable,
    // which is how two "Pause" toggles give two events.
    void toggle(const char* name) {
        for (auto& o : engine().objects())
            if (o->name == name) {
                o->set_active(true);
                o->set_active(false);
            }
    }
};

TEST_F(EventsTest, NamesAreJoinedFromPrefixNumberAndSuffix) {
    reporter();
    EventsManager& e = *EventsManager::instance;
    e.MessageEvent("pause_panel_enter");
    e.ValueandMessageEvent("level_no_", 12, "_start");
    // There is no prefix here, so the name starts with the number: 3 and "_x" give "3_x".
    e.ValuedMessageEvent(3, "_x");
    e.level_up_event(7);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"pause_panel_enter", "level_no_12_start", "3_x", "level_up"}));
    EXPECT_EQ(engine().require<AnalyticsService>().events().back().params["level"], 7);
    EXPECT_TRUE(e.game_object().survives_loads());
}

TEST_F(EventsTest, TheFirstReporterIsUsedAndLaterOnesStayAlive) {
    reporter();
    EventsManager* first = EventsManager::instance.get();
    // The second load adds another reporter beside the first, which survives loads. Both objects
    // exist afterwards, but the shared instance must not move.
    reporter();
    EXPECT_EQ(EventsManager::instance.get(), first);
    EXPECT_EQ(engine().find_objects_of_type<EventsManager>().size(), 2u);
}

TEST_F(EventsTest, PanelsReportTheLevelSlotEachTimeTheyAreShown) {
    reporter();
    engine().require<PrefsStore>().set_int("level", 0);
    // The two keys hold different values to show which one is used: level 0 is reported as 1, and
    // levelno 4 must not appear in the names.
    engine().require<PrefsStore>().set_int("levelno", 4);
    panels();
    toggle("Win");
    toggle("Lose");
    toggle("Pause");
    toggle("Pause");
    EXPECT_EQ(names(), (std::vector<std::string>{"level_no_1_completed", "level_no_1_failed",
                                                 "level_no_1_pause", "level_no_1_pause"}));
}

TEST_F(EventsTest, WithoutAReporterNothingIsSent) {
    panels();
    toggle("Win");
    toggle("Pause");
    EventsManager::message_if_present("x");
    EventsManager::value_and_message_if_present("a", 1, "b");
    EXPECT_TRUE(names().empty());
}

TEST(EventsWithoutTheAnalyticsService, AreDroppedQuietly) {
    register_all_behaviours();
    Engine bare(EngineConfig{});
    ASSERT_EQ(bare.system<AnalyticsService>(), nullptr);
    GameObject* o = bare.create_object("Events");
    EventsManager* e = o->add_component<EventsManager>();
    ASSERT_EQ(EventsManager::instance.get(), e);
    // There is no event list to inspect here, so the test passes if none of these calls fails for
    // want of the service.
    e->MessageEvent("pause_panel_enter");
    e->ValueandMessageEvent("level_no_", 2, "_start");
    e->ValuedMessageEvent(3, "_x");
    e->level_up_event(4);
    GameObject* win = bare.create_object("Win");
    // The object is made inactive before the component is added, so that set_active(true) below is
    // what enables it.
    win->set_active(false);
    win->add_component<OnEnableEvent>();
    win->set_active(true);
    bare.step(1.0 / 60.0);
}

}  // namespace
}  // namespace cl::test
