/*
 * Loads a small table of named sounds from JSON, calls the manager by entry name and reads back
 * the audio sources it created. make() stores the volume before it loads the table, because the
 * sources' starting volume is checked against that stored value. Tests reach a source through its
 * entry's index, so the order of kTable is part of what they expect. The static instance pointer
 * is shared by the whole file: a load fills it, and the last test needs it to be null.
 */
#include <gtest/gtest.h>

#include "audio/drav_sound_manager.h"
#include "platform/prefs/prefs_store.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// The second "punch" entry exists to show how duplicates behave. A new entry belongs at the end,
// and the count of 6 used in two tests must grow with it.
constexpr const char* kTable = R"({"objects": [{"name": "Sound", "components": [{"type": "Drav_SoundManager",
    "sounds": [{"name": "click", "clip": "click"},
               {"name": "punch", "clip": "punch", "volume": 0.5},
               {"name": "punch", "clip": "hit1", "volume": 0.8},
               {"name": "enem", "clip": "enem", "pitch": 1.3},
               {"name": "Clock", "clip": "Clock", "volume": 0.7},
               {"name": "collect_cube", "clip": "collect_cube"}]}]}]})";

class SoundManagerTest : public EngineTest {
protected:
    Drav_SoundManager& manager() { return *Drav_SoundManager::instance; }
    AudioSource& source(std::size_t entry) { return *manager().sounds.at(entry).audio; }
    void make(float saved_volume = 1.0f) {
        engine().require<PrefsStore>().set_float("MusicVolume", saved_volume);
        load_json(kTable);
        frames(1);
    }
};

TEST_F(SoundManagerTest, EveryEntryGetsItsOwnSilentSourceAtTheSavedVolume) {
    make(0.5f);
    ASSERT_EQ(manager().sounds.size(), 6u);
    for (const Sounds& s : manager().sounds) {
        ASSERT_TRUE(s.audio);
        EXPECT_EQ(&s.audio->game_object(), &manager().game_object());
        EXPECT_FALSE(s.audio->play_on_awake);
        EXPECT_FALSE(s.audio->is_playing());
        // The source gets the product of both volumes: the first punch entry plays at 0.5 * 0.5 =
        // 0.25.
        EXPECT_FLOAT_EQ(s.audio->volume, s.volume * 0.5f);
        EXPECT_FLOAT_EQ(s.audio->pitch, s.pitch);
        EXPECT_EQ(s.audio->clip.name(), s.clip.name());
    }
    EXPECT_TRUE(manager().game_object().survives_loads());
}

TEST_F(SoundManagerTest, LookupTakesTheFirstEntryOfAName) {
    make();
    manager().Play("punch");
    EXPECT_TRUE(source(1).is_playing());
    EXPECT_FALSE(source(2).is_playing());
    manager().Play("Click");  // names are case-sensitive: no entry, no effect
    manager().Play("nothing");
    EXPECT_FALSE(source(0).is_playing());
    manager().Stop("punch");
    EXPECT_FALSE(source(1).is_playing());
}

TEST_F(SoundManagerTest, PitchSetBySPlayStaysForLaterPlays) {
    make();
    manager().sPlay("enem", 1.6f);
    EXPECT_FLOAT_EQ(source(3).pitch, 1.6f);
    EXPECT_TRUE(source(3).is_playing());
    manager().Play("enem");
    // The table gives enem a pitch of 1.3, and a plain Play does not bring it back.
    EXPECT_FLOAT_EQ(source(3).pitch, 1.6f);
}

TEST_F(SoundManagerTest, SetVolumeUsesTheSavedVolumeAndUpdateVolumeRestoresEveryEntry) {
    make(0.5f);
    manager().SetVolume("Clock", 0.2f);
    // The argument replaces the entry's 0.7 in the product: 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(source(4).volume, 0.1f);
    EXPECT_FLOAT_EQ(manager().sounds[4].volume, 0.7f) << "the entry's own volume is untouched";
    // Going through zero shows that the volumes are worked out afresh from the entries. Scaling
    // the source's current value could not bring Clock back from 0 to 0.7 * 0.5 = 0.35.
    engine().require<PrefsStore>().set_float("MusicVolume", 0.0f);
    manager().UpdateVolume();
    for (std::size_t k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(source(k).volume, 0.0f);
    engine().require<PrefsStore>().set_float("MusicVolume", 0.5f);
    manager().UpdateVolume();
    EXPECT_FLOAT_EQ(source(4).volume, 0.35f);
    EXPECT_FLOAT_EQ(source(2).volume, 0.4f) << "a shadowed entry still gets volume updates";
}

TEST_F(SoundManagerTest, CollectCubeRisesWithinOneSecondAndStartsAgainAfterAPause) {
    make();
    struct Step {
        double at;
        float pitch;
    };
    double now = 0.0;
    // Times count from the start, so each pass runs only the difference. Gaps of 0.5 and 0.7 s
    // each add 0.01, the gap of 1.3 s drops the pitch to 1.0, and 0.1 s raises it again. The step
    // at 1.2 s shows that the second is measured from the previous play, not from the first.
    for (const Step s :
         {Step{0.0, 1.0f}, Step{0.5, 1.01f}, Step{1.2, 1.02f}, Step{2.5, 1.0f}, Step{2.6, 1.01f}}) {
        run(s.at - now);
        now = s.at;
        manager().Play("collect_cube");
        EXPECT_NEAR(source(5).pitch, s.pitch, 1e-5) << "at " << s.at << " s";
        manager().Play("click");  // other clips leave the run alone
    }
}

TEST_F(SoundManagerTest, ALaterManagerRemovesItselfAndTheFirstTableStays) {
    make();
    Drav_SoundManager* first = &manager();
    load_json(R"({"objects": [{"name": "Sound2", "components": [{"type": "Drav_SoundManager",
        "sounds": [{"name": "click", "clip": "punch"}]}]}]})");
    frames(1);
    EXPECT_EQ(Drav_SoundManager::instance.get(), first);
    EXPECT_EQ(engine().find_objects_of_type<Drav_SoundManager>().size(), 1u);
    // The second table gives "click" the clip "punch", so the clip name tells which table is in
    // use.
    EXPECT_EQ(manager().sounds[0].audio->clip.name(), "click");
}

TEST_F(SoundManagerTest, CallsWithoutAManagerDoNothing) {
    // Nothing is loaded here, so a pointer left behind by an earlier test would fail this check.
    EXPECT_EQ(Drav_SoundManager::instance.get(), nullptr);
    Drav_SoundManager::play_if_present("click");
    Drav_SoundManager::play_pitched_if_present("enem", 2.0f);
    Drav_SoundManager::set_volume_if_present("Clock", 1.0f);
}

}  // namespace
}  // namespace cl::test
