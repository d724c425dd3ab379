/*
 * Checks how My_GameManager keeps a player's progress in the preference store: which keys the
 * first creation writes, that the accessors go straight to the store, which manager is the current
 * instance, and what the debug keys change. The scenes are either a tiny one given as JSON text or
 * RedLight. One fixture supplies the store and a key tap; a second derives from it and turns debug
 * on in the engine config, so the same taps can be tried both ways. Stored values outlive a
 * restart, which is how a first start is told from a later one.
 */
#include <string>

#include <gtest/gtest.h>

#include "flow/my_game_manager.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

constexpr const char* kThreeLevels = R"({"objects": [
    {"name": "L0"}, {"name": "L1"}, {"name": "L2"},
    {"name": "GM", "components": [{"type": "My_GameManager", "LevelsContenu": ["L0", "L1", "L2"]}]}]})";

class ProgressStoreTest : public EngineTest {
protected:
    PrefsStore& prefs() { return engine().require<PrefsStore>(); }
    // Key down and key up each get a frame of their own, so the game sees the press before the
    // release and a following tap counts as a new press.
    void tap(const std::string& key) {
        engine().input().key_down(key);
        frames(1);
        engine().input().key_up(key);
        frames(1);
    }
};

class DebugKeysTest : public ProgressStoreTest {
protected:
    EngineConfig config() override {
        EngineConfig c = ProgressStoreTest::config();
        c.debug = true;
        return c;
    }
};

TEST_F(ProgressStoreTest, FirstStartWritesTheFirstRunSetOnce) {
    load_json(kThreeLevels);
    // Reading with a default of -1 tells a stored 0 from a key that was never written.
    for (const char* key : {"level", "levelno", "live", "coin", "playerCounter", "pourcentage", "activSkin"})
        EXPECT_EQ(prefs().get_int(key, -1), 0) << key;
    EXPECT_EQ(prefs().get_int("count", -1), 1);
    EXPECT_EQ(prefs().get_int("skin0", -1), 1);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(prefs().get_int("skin" + std::to_string(n), -1), 0);
    EXPECT_TRUE(prefs().has_key("firsttime"));
    EXPECT_FALSE(prefs().has_key("PlayerCoins"));
    EXPECT_FALSE(prefs().has_key("menu"));

    // Both values differ from the first-run ones, 0 and 1, so a second run of that set would show
    // after the restart.
    prefs().set_int("level", 4);
    prefs().set_int("count", 9);
    restart();
    load_json(kThreeLevels);
    EXPECT_EQ(prefs().get_int("level", -1), 4) << "a later creation writes nothing";
    EXPECT_EQ(prefs().get_int("count", -1), 9);
}

TEST_F(ProgressStoreTest, AccessorsReadAndWriteTheStoreDirectly) {
    load_json(kThreeLevels);
    My_GameManager& gm = *My_GameManager::instance;
    gm.setLevel(7);
    gm.setskin(3, 1);
    gm.setMenuActive(2);
    EXPECT_EQ(prefs().get_int("level", 0), 7);
    EXPECT_EQ(prefs().get_int("skin3", 0), 1);
    EXPECT_EQ(gm.getMenuActive(), 2);
    // The store is changed without going through the manager, so a copy kept inside it would give
    // the old value.
    prefs().set_int("live", 2);
    EXPECT_EQ(gm.getlive(), 2);
}

TEST_F(ProgressStoreTest, TheNewestManagerIsTheInstance) {
    load_json(kThreeLevels);
    My_GameManager* first = My_GameManager::instance.get();
    load_json(kThreeLevels);
    // The old pointer is just compared and must not be followed, since its object may be gone
    // after the second load.
    EXPECT_NE(My_GameManager::instance.get(), first);
    EXPECT_NE(My_GameManager::instance.get(), nullptr);
}

TEST_F(ProgressStoreTest, LevelToLoadWithoutAStoredBuildIndexLoadsTheSecondScene) {
    load("RedLight");
    My_GameManager::instance->LevelToLoad();
    frames(1);
    EXPECT_EQ(engine().scenes().active_scene_build_index(), 1);
}

TEST_F(ProgressStoreTest, DebugKeysDoNothingWithoutDebug) {
    load("RedLight");
    prefs().set_int("level", 2);
    prefs().set_int("PlayerCoins", 80);
    const unsigned loads = engine().scenes().loads_completed();
    tap("a");
    tap("n");
    EXPECT_EQ(prefs().get_int("level", -1), 2);
    EXPECT_EQ(engine().scenes().loads_completed(), loads);
}

TEST_F(DebugKeysTest, KeyAResetsProgressButKeepsTheWalletAndReloads) {
    load("RedLight");
    prefs().set_int("level", 5);
    prefs().set_int("live", 2);
    prefs().set_int("levelno", 9);
    prefs().set_int("PlayerCoins", 80);
    prefs().set_int("CharacterOwned_3", 1);
    const unsigned loads = engine().scenes().loads_completed();
    tap("a");
    EXPECT_EQ(engine().scenes().loads_completed(), loads + 1);
    EXPECT_EQ(engine().scenes().active_scene_name(), "RedLight");
    EXPECT_EQ(prefs().get_int("level", -1), 0);
    EXPECT_EQ(prefs().get_int("live", -1), 0);
    EXPECT_EQ(prefs().get_int("levelno", -1), 0);
    EXPECT_TRUE(prefs().has_key("firsttime")) << "the reloaded scene ran the first-run set again";
    EXPECT_EQ(prefs().get_int("PlayerCoins", -1), 80);
    EXPECT_EQ(prefs().get_int("CharacterOwned_3", -1), 1);
}

// RedLight lists ten level slots
TEST_F(DebugKeysTest, KeyNRaisesTheSlotAndReloadsOnlyBelowTheListLength) {
    struct Case {
        int level;
        bool reloads;
    };
    // With ten slots the last is 9: a stored 8 becomes 9 and reloads, while 9 becomes 10, which is
    // written but loads nothing. The 12 shows that a value already past the end still goes up by
    // one, to 13.
    for (const Case c : {Case{0, true}, Case{8, true}, Case{9, false}, Case{12, false}}) {
        SCOPED_TRACE(c.level);
        load("RedLight");
        prefs().set_int("level", c.level);
        const unsigned loads = engine().scenes().loads_completed();
        tap("n");
        EXPECT_EQ(prefs().get_int("level", -1), c.level + 1) << "no wrap";
        EXPECT_EQ(engine().scenes().loads_completed(), loads + (c.reloads ? 1 : 0));
    }
}

}  // namespace
}  // namespace cl::test
