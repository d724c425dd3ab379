/*
 * Tests AudioSource components against a simulated output whose time moves with the engine's
 * frames, so the moment a sound ends can be checked to the frame. The fixture adds a one-second
 * silent clip to the AudioSystem's library; source() makes a speaker for it, and tests play it,
 * run frames and read the source or the output's voices. Changes to a playing source's volume,
 * pitch and mute are checked after a frame has run, the master volume at once. Other tests load
 * sources from scene JSON with clips from the game's own assets.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_file.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/simulated_audio_output.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_loader.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// Silence will do because these tests look at time and gain, not at samples. The name is what
// AudioClip::find looks up, and length follows from the sample count: 1 s at 44100 Hz is 44100
// zeros.
std::shared_ptr<AudioClipData> silent_clip(const std::string& name, float seconds, int rate = 44100) {
    auto c = std::make_shared<AudioClipData>();
    c->name = name;
    c->sample_rate = rate;
    c->samples.assign(static_cast<std::size_t>(seconds * rate), 0);
    return c;
}

// Plays its source in the update of a chosen frame.
class Starter : public Behaviour {
    CL_BEHAVIOUR(Starter)
public:
    AudioSource* s = nullptr;
    int at = 0, frame = 0;
    void update() override {
        // Counting comes before comparing, so the first update is frame 1 and the default at = 0
        // does not match it. With at = 3 the source plays in the third update and is not played
        // again after that.
        if (++frame == at) s->play();
    }
};

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio = engine().system<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        // The clip has to be in the library before source() looks it up by name.
        audio->library().add(silent_clip("one_second", 1.0f));
    }
    AudioSource* source(bool play_on_awake = false) {
        GameObject* o = engine().create_object("Speaker");
        // The component exists and is enabled before the clip is assigned, so even with
        // play_on_awake set nothing sounds until play() is called.
        auto* s = o->add_component<AudioSource>();
        s->play_on_awake = play_on_awake;
        s->clip = AudioClip::find("one_second");
        return s;
    }
    // A cast to a reference throws if the system has some other output, so a wrong setup fails
    // here instead of giving false readings.
    SimulatedAudioOutput& output() { return dynamic_cast<SimulatedAudioOutput&>(audio->output()); }
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, AOneSecondClipAtPitchTwoStopsAfterHalfASecond) {
    AudioSource* s = source();
    s->pitch = 2.0f;
    s->play();
    EXPECT_TRUE(s->is_playing());
    frames(29);
    EXPECT_TRUE(s->is_playing());
    // time() is the place in the clip, not elapsed clock time: 29 frames at pitch 2 are about
    // 0.967 s into it.
    EXPECT_NEAR(s->time(), 29.0 * 2.0 * kFrame, 1e-4);
    frames(1);  // 0.5 s
    EXPECT_FALSE(s->is_playing());

    s->pitch = 1.0f;  // the same clip at pitch 1 takes the full second
    s->play();
    frames(59);
    EXPECT_TRUE(s->is_playing());
    frames(1);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PlayedFromAnUpdateItEndsOnTheClock) {
    // played mid-frame, the clip starts at that frame's clock
    AudioSource* s = source();
    s->pitch = 2.0f;
    auto* st = engine().create_object("Starter")->add_component<Starter>();
    st->s = s;
    st->at = 3;
    frames(3);
    EXPECT_TRUE(s->is_playing());
    // 29 frames after the one that played it, the clip is at 0.967 s; the next frame completes it.
    // Counting the start from the frame before would end it one frame early.
    frames(29);
    EXPECT_TRUE(s->is_playing());
    frames(1);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, PausedTimeDoesNotCountLoopingNeverEndsAndTimeScaleZeroPlaysOn) {
    AudioSource* s = source();
    s->play();
    frames(30);
    s->pause();
    EXPECT_FALSE(s->is_playing());
    // These two seconds would outlast the clip twice over if paused time counted. The place stays
    // at 0.5 s, and the remaining half takes 30 more frames below.
    frames(120);
    EXPECT_NEAR(s->time(), 0.5, 1e-4);
    s->unpause();
    frames(29);
    EXPECT_TRUE(s->is_playing());
    frames(1);
    EXPECT_FALSE(s->is_playing());

    s->loop = true;
    s->play();
    // Five whole rounds and seven frames: the time wraps at each end, leaving 7/60 s, about 0.117.
    frames(60 * 5 + 7);
    EXPECT_TRUE(s->is_playing());
    EXPECT_NEAR(s->time(), 7 * kFrame, 1e-4);
    s->stop();
    EXPECT_FALSE(s->is_playing());

    // sound runs on the real clock: a paused game still hears its music end
    s->loop = false;
    // Sixty frames still finish the clip although game time stands still. The loop flag had to be
    // cleared first, or it would never end.
    engine().set_time_scale(0.0f);
    s->play();
    frames(60);
    EXPECT_FALSE(s->is_playing());
}

TEST_F(AudioSourceTest, VolumePitchMuteAndMasterVolumeReachTheOutput) {
    AudioSource* s = source();
    s->volume = 0.25f;
    s->play();
    // Returns the first playing voice among ids 0 to 7, or -1 for none. With a single source
    // sounding there is no doubt whose voice it is.
    const int voice = [&] {
        // the system's voice for this source is the one that plays
        for (int v = 0; v < 8; ++v)
            if (output().is_playing(v)) return v;
        return -1;
    }();
    ASSERT_GE(voice, 0);
    // No frame has run yet, so play() itself must hand the volume to the output. Later changes to
    // the fields reach it with the next frame.
    EXPECT_FLOAT_EQ(output().gain(voice), 0.25f);
    s->volume = 3.0f;  // clamped
    s->pitch = 1.5f;
    frames(1);
    EXPECT_FLOAT_EQ(output().gain(voice), 1.0f);
    EXPECT_FLOAT_EQ(output().pitch(voice), 1.5f);
    s->mute = true;
    frames(1);
    EXPECT_FLOAT_EQ(output().gain(voice), 0.0f);

    // The master volume is static, not tied to one source, and reaches the output without a frame.
    // A negative value is held at 0.
    AudioListener::set_master_volume(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::master_volume(), 0.4f);
    EXPECT_FLOAT_EQ(output().master_gain(), 0.4f);
    AudioListener::set_master_volume(-1.0f);
    EXPECT_FLOAT_EQ(AudioListener::master_volume(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnTheFirstEnableAndHidingStops) {
    AudioSource* s = source(true);  // the clip is set after add_component, so nothing played yet
    EXPECT_FALSE(s->is_playing());

    load_json(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "click", "play_on_awake": true}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "click", "play_on_awake": false}]}
    ]})");
    auto* music = engine().find("Music")->get_component<AudioSource>();
    auto* quiet = engine().find("Quiet")->get_component<AudioSource>();
    // Playing starts during the load itself, before any frame.
    EXPECT_TRUE(music->is_playing());
    EXPECT_FALSE(quiet->is_playing());
    music->game_object().set_active(false);
    EXPECT_FALSE(music->is_playing());
    music->game_object().set_active(true);
    EXPECT_FALSE(music->is_playing());  // only the first enable

    // a hidden source cannot be played
    music->game_object().set_active(false);
    // An explicit play() on an inactive object is ignored, not kept for later.
    music->play();
    EXPECT_FALSE(music->is_playing());
}

TEST_F(AudioSourceTest, ClipFieldsReadNamesAndRejectUnknownOnes) {
    load_json(R"({"objects": [
        {"name": "S", "components": [{"type": "AudioSource", "clip": "whistle", "volume": 0.5, "pitch": 1.2}]},
        {"name": "None", "components": [{"type": "AudioSource", "clip": null}]}
    ]})");
    auto* s = engine().find("S")->get_component<AudioSource>();
    EXPECT_EQ(s->clip.name(), "whistle");
    EXPECT_GT(s->clip.length(), 0.0f);
    // Exact equality with a full decode: the length must not be an estimate.
    EXPECT_EQ(s->clip.length(), read_audio_file(config().assets_dir / "audio" / "whistle.ogg", "w").length())
        << "an output that plays nothing still gets the clip's whole length";
    EXPECT_TRUE(s->clip.data->samples.empty()) << "and no samples it would not play";
    // A clip is written out as its name, the same form the scene JSON reads.
    nlohmann::json fields = fields_to_json(*s);
    EXPECT_EQ(fields["clip"], "whistle");
    EXPECT_FALSE(engine().find("None")->get_component<AudioSource>()->clip);

    nlohmann::json view = object_to_json(&s->game_object());
    EXPECT_EQ(view["clip"], "whistle");
    // The JSON does not mention play_on_awake, so this also shows that a source plays on load by
    // default.
    EXPECT_EQ(view["playing"], true);
    EXPECT_FLOAT_EQ(view["volume"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(view["pitch"].get<float>(), 1.2f);

    try {
        stage_scene_json(engine(), nlohmann::json::parse(R"({"objects": [
            {"name": "Bad", "components": [{"type": "AudioSource", "clip": "no_such_clip"}]}]})"),
                         "bad scene");
        FAIL() << "an unknown clip loaded";
    } catch (const std::exception& e) {
        // The error has to name both the clip and the object, so that the bad entry can be found
        // in a large scene.
        const std::string what = e.what();
        EXPECT_NE(what.find("no clip named 'no_such_clip'"), std::string::npos) << what;
        EXPECT_NE(what.find("Bad"), std::string::npos) << what;
    }
    // Looking a name up directly gives an empty clip, where loading a scene with that name throws.
    EXPECT_FALSE(AudioClip::find("no_such_clip"));
}

TEST_F(AudioSourceTest, SceneChecksWithoutTheAudioSystemStillKnowTheClips) {
    Engine bare(config());  // no systems installed, as a scene validator makes it
    auto staged = stage_scene_json(bare, nlohmann::json::parse(R"({"objects": [
        {"name": "S", "components": [{"type": "AudioSource", "clip": "whistle"}]}]})"),
                                   "check");
    ASSERT_EQ(staged.objects.size(), 1u);
    EXPECT_EQ(staged.objects[0]->get_component<AudioSource>()->clip.name(), "whistle");
    // Leaving out the audio system must not loosen the check: an unknown clip is still refused.
    EXPECT_THROW(stage_scene_json(bare, nlohmann::json::parse(R"({"objects": [
        {"name": "S", "components": [{"type": "AudioSource", "clip": "nope"}]}]})"),
                                  "check"),
                 std::exception);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    AudioSource* s = source();
    // Looping rules out that the sound ended by itself, so silence afterwards can come just from
    // the destruction.
    s->loop = true;
    s->play();
    frames(2);
    bool any = false;
    engine().destroy(&s->game_object());
    // The object is destroyed and a frame run before looking. s may no longer exist by then, so
    // the check goes through the output's voices.
    frames(1);
    for (int v = 0; v < 8; ++v) any = any || output().is_playing(v);
    EXPECT_FALSE(any);
}

}  // namespace
}  // namespace cl::test
