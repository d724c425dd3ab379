/*
 * Shared steps for the menu tests: pressing buttons by action or by path, reading event names and
 * waiting for scenes. Lookups that find nothing give false, so tests assert on the result.
 */
#include "menus/menu_fixture.h"

#include <algorithm>

#include "platform/prefs/prefs_store.h"
#include "platform/services/analytics_service.h"
#include "platform/services/web_pages.h"
#include "platform/ui/button.h"
#include "platform/ui/button_press.h"

namespace cl::test {

void MenuTest::SetUp() {
    EngineTest::SetUp();
    clear_opened_web_pages(engine());
    // Stands in for a browser: it opens nothing and reports success, until a test sets another
    // opener.
    set_web_page_opener(engine(), [](const std::string&) { return true; });
}

bool MenuTest::press(const std::string& action) {
    return press_bound_button(engine(), action);
}

bool MenuTest::click(const std::string& path) {
    GameObject* o = engine().find(path);
    Button* b = o ? o->get_component<Button>() : nullptr;
    return b && b->click();
}

std::vector<std::string> MenuTest::events() const {
    std::vector<std::string> out;
    for (const auto& e : engine_->require<AnalyticsService>().events()) out.push_back(e.name);
    return out;
}

bool MenuTest::has_event(const std::string& name) const {
    const auto all = events();
    return std::find(all.begin(), all.end(), name) != all.end();
}

bool MenuTest::run_until_scene(const std::string& name, double max_seconds) {
    return run_until([&] { return engine().scenes().active_scene_name() == name; }, max_seconds);
}

void MenuTest::boot_to_menu() {
    engine().require<PrefsStore>().set_int("PrivacyPolicy", 1);
    load("Ads Initializtion");
    // A failed assertion ends only this helper; the calling test continues.
    ASSERT_TRUE(run_until_scene("MainMenu"));
    frames(1);
}

}  // namespace cl::test
