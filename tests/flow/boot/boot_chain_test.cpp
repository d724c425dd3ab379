/*
 * Follows the start-up chain from Boot through the ads scene and Splash to MainMenu, and checks
 * what each stage shows, stores and reports. On a first start the chain stops at the privacy
 * prompt; the answer is kept in the preferences, where a later start finds it and goes straight
 * on. The tests press buttons by handler name and judge by the active scene, the visible objects
 * and the event list. The mappings from stored level to build index and from memory to window size
 * are plain functions, checked from tables without an engine.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/boot/resolution_manager.h"
#include "flow/boot/startmygame.h"
#include "menus/menu_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/web_pages.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

using BootChain = MenuTest;

// index of the first event with this name, or -1
int event_at(const std::vector<std::string>& all, const std::string& name) {
    auto it = std::find(all.begin(), all.end(), name);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

TEST_F(BootChain, FreshInstallWaitsOnThePrivacyPromptUntilOk) {
    load("Boot");
    // Together with the wait below, this puts the scene change between 1.9 and about 2.9 s after
    // the load.
    run(1.9);
    EXPECT_EQ(scene(), "Boot");
    ASSERT_TRUE(run_until_scene("Ads Initializtion", 1.0));
    frames(1);
    EXPECT_TRUE(shown("Canvas/PrivacyPanel"));

    // The scene's name alone would not show a reload of the same scene; the load counter does.
    const unsigned loads = engine().scenes().loads_completed();
    run(20);
    EXPECT_EQ(scene(), "Ads Initializtion");
    EXPECT_EQ(engine().scenes().loads_completed(), loads);
    EXPECT_FALSE(engine().require<PrefsStore>().has_key("PrivacyPolicy"));

    ASSERT_TRUE(press("Goto_Splash.PrivacyOkButton"));
    EXPECT_EQ(engine().require<PrefsStore>().get_int("PrivacyPolicy", 0), 1);
    EXPECT_FALSE(shown("Canvas/PrivacyPanel"));
    EXPECT_TRUE(shown("Canvas/Loading"));
    ASSERT_TRUE(run_until_scene("Splash", 3.0));
    ASSERT_TRUE(run_until_scene("MainMenu", 4.0));
    frames(1);

    const auto all = events();
    const int ok = event_at(all, "privacy_ok_btn_clicked"), start = event_at(all, "start_game"),
              menu = event_at(all, "main_menu_enter");
    // event_at gives -1 for an event that was not reported, so this check carries the next two:
    // start above ok, and menu above start, cannot hold if either is missing.
    ASSERT_GE(ok, 0);
    EXPECT_GT(start, ok);
    EXPECT_GT(menu, start);
    EXPECT_EQ(std::count(all.begin(), all.end(), "start_game"), 2) << "both boot screens report it";
}

TEST_F(BootChain, ThePrivacyPromptLinksToThePolicyPage) {
    load("Ads Initializtion");
    frames(1);
    ASSERT_TRUE(shown("Canvas/PrivacyPanel"));
    ASSERT_TRUE(press("Goto_Splash.OpenPrivacyPolicy"));
    // Comparing the whole list also proves that one press opens one page.
    EXPECT_EQ(opened_web_pages(engine()), std::vector<std::string>{"https://example.com/chalkline/privacy"});
    EXPECT_TRUE(shown("Canvas/PrivacyPanel")) << "reading the policy is not accepting it";
    EXPECT_FALSE(engine().require<PrefsStore>().has_key("PrivacyPolicy"));
}

TEST_F(BootChain, APolicyPageNoBrowserOpensSaysSoOverThePrompt) {
    set_web_page_opener(engine(), [](const std::string&) { return false; });  // no browser on this desktop
    load("Ads Initializtion");
    frames(1);
    ASSERT_TRUE(press("Goto_Splash.OpenPrivacyPolicy"));
    // The opener returned false, and a page that failed to open is not listed as opened.
    EXPECT_TRUE(opened_web_pages(engine()).empty());
    ASSERT_TRUE(shown("Canvas/Notice"));
    const GameObject* text = engine().find("Canvas/Notice/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->get_component<Label>()->text.find("browser"), std::string::npos);
    EXPECT_TRUE(shown("Canvas/PrivacyPanel")) << "the prompt still waits for its answer";
}

TEST_F(BootChain, SecondStartSkipsThePrompt) {
    engine().require<PrefsStore>().set_int("PrivacyPolicy", 1);
    // Saved before the restart, because the next engine has to find the answer in the store.
    engine().require<PrefsStore>().save();
    restart();
    load("Boot");
    bool prompt_seen = false;
    ASSERT_TRUE(run_until(
        [&] {
            // Latched at every poll: a prompt that came and went on the way would be gone by the
            // time the menu is reached.
            prompt_seen = prompt_seen || shown("Canvas/PrivacyPanel");
            return scene() == "MainMenu";
        },
        10.0));
    EXPECT_FALSE(prompt_seen);
    EXPECT_FALSE(has_event("privacy_ok_btn_clicked"));
}

TEST_F(BootChain, ServicesOfTheStartUpSceneSurviveEveryLoad) {
    boot_to_menu();
    for (const char* name : {"EventsManager", "SoundManager", "LevelSounds"})
        EXPECT_TRUE(shown(name)) << name;
    // The counterpart to the three above: an ordinary object of the start-up chain does go away
    // with its scene.
    EXPECT_FALSE(shown("SplashLoader"));
}

TEST(StartMyGame, BuildIndexOfTheStoredSlot) {
    struct Case {
        int level, index;
        bool resets;
    };
    // Slots 0 to 9 map to index slot + 1, so 9 gives 10. Anything outside, negative values
    // included, gives index 1 and asks for a reset.
    for (const Case& c : {Case{0, 1, false}, Case{5, 6, false}, Case{9, 10, false}, Case{10, 1, true},
                          Case{42, 1, true}, Case{-1, 1, true}}) {
        // Starts as the opposite of the expected value, so a function that left it unwritten would
        // fail the case.
        bool resets = !c.resets;
        EXPECT_EQ(startmygame::build_index_for(c.level, &resets), c.index) << c.level;
        EXPECT_EQ(resets, c.resets) << c.level;
    }
}

TEST_F(BootChain, StartMyGameOutsideTheCycleRestartsAtSlotZero) {
    engine().require<PrefsStore>().set_int("level", 10);
    engine().require<PrefsStore>().set_int("live", 2);
    engine().require<PrefsStore>().set_int("PrivacyPolicy", 1);
    load_json(R"({"objects": [{"name": "Go", "components": [{"type": "startmygame"}]}]})");
    frames(2);
    EXPECT_EQ(scene(), "Ads Initializtion");
    // The default of -1 tells a stored 0 from a missing key. The live count falls from 2 to 0
    // along with the level.
    EXPECT_EQ(engine().require<PrefsStore>().get_int("level", -1), 0);
    EXPECT_EQ(engine().require<PrefsStore>().get_int("live", -1), 0);
}

TEST_F(BootChain, DontDestroyMeKeepsItsObjectThroughLoads) {
    load_json(
        R"({"objects": [{"name": "Keeper", "components": [{"type": "DontDestroyMe"}]}, {"name": "Other"}]})");
    frames(1);
    load("L3 City");
    EXPECT_TRUE(shown("Keeper"));
    EXPECT_FALSE(shown("Other"));
}

TEST(ResolutionTiers, SizeBySystemMemory) {
    struct Case {
        long long mb;
        int w, h;
    };
    // The cases sit on both sides of each limit: 2047 still gets the small size and 2048 the
    // middle one, which lasts through 3999. The large size starts at 4000, not 4096.
    for (const Case& c : {Case{512, 400, 800}, Case{2047, 400, 800}, Case{2048, 720, 1280},
                          Case{3999, 720, 1280}, Case{4000, 1080, 1920}, Case{16384, 1080, 1920}}) {
        const glm::ivec2 s = ResolutionManager::size_for_memory(c.mb);
        EXPECT_EQ(s.x, c.w) << c.mb;
        EXPECT_EQ(s.y, c.h) << c.mb;
    }
}

TEST_F(BootChain, BootAsksForTheWindowSizeOfItsMemoryTier) {
    // Set before the load, since Boot makes its request while starting; 3000 falls in the middle
    // tier. -1 stands for no override.
    ResolutionManager::memory_mb_override(engine()) = 3000;
    const auto before = ResolutionManager::requested_window_size(engine()).serial;
    load("Boot");
    ResolutionManager::memory_mb_override(engine()) = -1;
    const ScreenRequest r = ResolutionManager::requested_window_size(engine());
    // A higher serial proves that this load made a request, so the sizes below are not left over
    // from an earlier one.
    EXPECT_GT(r.serial, before);
    EXPECT_EQ(r.width, 720);
    EXPECT_EQ(r.height, 1280);
    EXPECT_TRUE(r.full_screen);

    // the toggle flips between the two landscape sizes, starting from the low one
    ResolutionManager& m = the<ResolutionManager>();
    // The flag goes with the size just requested: false with 1280 by 720, true with 1920 by 1080.
    m.ChangeResolution();
    EXPECT_EQ(ResolutionManager::requested_window_size(engine()).width, 1280);
    EXPECT_EQ(ResolutionManager::requested_window_size(engine()).height, 720);
    EXPECT_FALSE(m.resolution);
    m.ChangeResolution();
    EXPECT_EQ(ResolutionManager::requested_window_size(engine()).width, 1920);
    EXPECT_EQ(ResolutionManager::requested_window_size(engine()).height, 1080);
    EXPECT_TRUE(m.resolution);

    // the size and the memory override were this engine's: the next run asks for nothing yet
    ResolutionManager::memory_mb_override(engine()) = 3000;
    // The override was set again just above, so finding -1 afterwards shows that the restart
    // cleared it. The reference m belongs to the old engine and must not be used past this point.
    restart();
    EXPECT_EQ(ResolutionManager::requested_window_size(engine()).serial, 0u);
    EXPECT_EQ(ResolutionManager::memory_mb_override(engine()), -1);
}

}  // namespace
}  // namespace cl::test
