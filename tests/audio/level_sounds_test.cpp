/*
 * Asks a music player for different tracks and checks when a request starts a clip and when it
 * leaves the current one running. SetUp loads one player with one source for each test, and the
 * tests judge it by that source's clip name, playing flag and playback time. The level slot and
 * the volume reach the player through the preferences store, not as arguments.
 */
#include <gtest/gtest.h>

#include "audio/level_sounds.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

constexpr const char* kMusic = R"({"objects": [{"name": "Music", "components": [
    {"type": "AudioSource", "loop": true, "play_on_awake": false},
    {"type": "LevelSounds", "audioSource": "Music", "mainMenuClip": "music_menu", "WinClip": "sting_win",
     "LoseClip": "sting_lose", "characterSelectionClip": "music_shop",
     "levelClips": ["music_level_0", "music_level_1", "music_level_2"]}]}]})";

class LevelSoundsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        load_json(kMusic);
        frames(1);
    }
    LevelSounds& music() { return *LevelSounds::Instance; }
    AudioSource& source() { return *music().audioSource; }
};

TEST_F(LevelSoundsTest, TheSameTrackTwiceDoesNotRestart) {
    music().PlayMainMenuAudio();
    run(0.5);
    const float into = source().time();
    EXPECT_GT(into, 0.3f);
    music().PlayMainMenuAudio();
    // A restart would put the time back near zero, below the 0.3 s already passed.
    EXPECT_GE(source().time(), into);
    EXPECT_EQ(source().clip.name(), "music_menu");
}

TEST_F(LevelSoundsTest, AStingDoesNotRestartWhilePlayingButPlaysAgainOnceOver) {
    // kMusic sets the source to loop, and a looping clip would never stop, so the wait below would
    // time out.
    source().loop = false;
    music().PlayWinAudio();
    run(0.2);
    const float into = source().time();
    music().PlayWinAudio();
    EXPECT_GE(source().time(), into);
    ASSERT_TRUE(run_until([&] { return !source().is_playing(); }, 30.0));
    music().PlayWinAudio();
    EXPECT_TRUE(source().is_playing());
    // The near-zero time shows that the sting began again instead of picking up where it ended.
    EXPECT_LT(source().time(), 0.05f);
}

TEST_F(LevelSoundsTest, LevelTrackFollowsTheSlotAndAnUnknownSlotKeepsTheMusic) {
    struct Case {
        int level;
        const char* clip;
    };
    // The cases share one player and depend on their order. Slots 3 and -1 have no entry among the
    // three level clips, so both keep the music_level_2 that slot 2 started.
    for (const Case c : {Case{0, "music_level_0"}, Case{2, "music_level_2"}, Case{3, "music_level_2"},
                         Case{-1, "music_level_2"}}) {
        engine().require<PrefsStore>().set_int("level", c.level);
        music().PlayLevelAudio();
        EXPECT_EQ(source().clip.name(), c.clip) << c.level;
    }
}

TEST_F(LevelSoundsTest, TheMusicVolumeFollowsTheStoreWithinAFrame) {
    // No method of the player is called after this write, so it has to pick up the new value by
    // itself during the frame.
    engine().require<PrefsStore>().set_float("GameVolume", 0.3f);
    frames(1);
    EXPECT_FLOAT_EQ(music().savedVolume, 0.3f);
    EXPECT_FLOAT_EQ(source().volume, 0.3f);
}

TEST_F(LevelSoundsTest, StopAndResume) {
    music().PlayCharacterSelectionAudio();
    music().StopAudio();
    EXPECT_FALSE(source().is_playing());
    music().ResumeAudio();
    EXPECT_TRUE(source().is_playing());
    EXPECT_EQ(source().clip.name(), "music_shop");
}

TEST_F(LevelSoundsTest, TheFirstPlayerStaysThroughLoadsAndALaterOneGoes) {
    LevelSounds* first = &music();
    load_json(kMusic);
    frames(1);
    EXPECT_EQ(LevelSounds::Instance.get(), first);
    EXPECT_EQ(engine().find_objects_of_type<LevelSounds>().size(), 1u);
}

}  // namespace
}  // namespace cl::test
