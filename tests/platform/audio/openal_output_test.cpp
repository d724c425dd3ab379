#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_output.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

constexpr int kRate = 44100;
constexpr float kAmplitude = 0.5f;

// At 441 Hz and 44100 samples a second one period is exactly 100 samples, and the peak is about
// 16384, half of full scale.
std::shared_ptr<AudioClipData> sine_clip(float hz, float seconds) {
    auto c = std::make_shared<AudioClipData>();
    c->name = "sine";
    c->sample_rate = kRate;
    c->samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < c->samples.size(); ++i)
        c->samples[i] = static_cast<std::int16_t>(
            std::lround(kAmplitude * 32767.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate)));
    return c;
}

struct Measured {
    double hz, rms;
};

// frequency by zero crossings and level by RMS over a rendered stretch
Measured measure(const std::vector<float>& s) {
    int crossings = 0;
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // A sine changes sign twice a cycle, hence the division by 2 below. Over 0.4 s one
        // crossing more or less shifts the result by 1.25 Hz, inside the 1% allowed for 441 Hz.
        // The stretch must not be empty, as its length is a divisor.
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
        sum += double(s[i]) * s[i];
    }
    const double seconds = static_cast<double>(s.size()) / kRate;
    return {crossings / 2.0 / seconds, std::sqrt(sum / static_cast<double>(s.size()))};
}

// The audio system on an OpenAL loopback device: what the sources play is mixed on demand.
class OpenALOutputTest : public EngineTest {
protected:
    void SetUp() override {
        register_all_behaviours();
        // The engine is built here instead of by the base set-up, so that the audio system can be
        // given the loopback output.
        engine_ = std::make_unique<Engine>(config());
        auto out = std::make_unique<OpenALAudioOutput>(OpenALAudioOutput::Mode::Loopback, kRate);
        // A borrowed pointer, taken before the move below hands ownership to the audio system; it
        // is good only while that system keeps the output.
        al = out.get();
        ASSERT_TRUE(al->ok()) << "no OpenAL loopback device";
        ASSERT_TRUE(al->loopback());
        audio = engine().add_system<AudioSystem>(engine(), std::move(out), std::filesystem::path());
        audio->library().add(sine_clip(441.0f, 2.0f));
    }
    AudioSource* source(float volume, float pitch) {
        auto* s = engine().create_object("Speaker")->add_component<AudioSource>();
        s->play_on_awake = false;
        s->clip = AudioClip::find("sine");
        s->volume = volume;
        s->pitch = pitch;
        return s;
    }
    std::vector<float> render(double seconds) {
        // One float for each sample, so 0.05 s is 2205 of them.
        std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
        al->render(out.data(), static_cast<int>(out.size()));
        return out;
    }
    // plays one source alone and measures a stretch past the mixer's start-up
    Measured play_and_measure(float volume, float pitch) {
        AudioSource* s = source(volume, pitch);
        s->play();
        // Start-up and measured stretch take 0.45 s together; even at pitch 2 that is 0.9 s of the
        // 2 s clip, so its end is not reached. Stopping afterwards leaves the next call a silent
        // mix.
        render(0.05);
        const Measured m = measure(render(0.4));
        s->stop();
        return m;
    }
    OpenALAudioOutput* al = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(OpenALOutputTest, SourcesSoundAtThePitchAndGainAskedFor) {
    // The RMS of a sine is its peak over the square root of 2, here about 0.354; volume 0.25
    // should give about 0.088, within 5%.
    const double reference_rms = kAmplitude / std::sqrt(2.0);
    struct Case {
        float volume, pitch;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 1.0f}, Case{1.0f, 1.5f}, Case{0.25f, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch);
        const Measured m = play_and_measure(c.volume, c.pitch);
        EXPECT_NEAR(m.hz, 441.0 * c.pitch, 441.0 * c.pitch * 0.01);
        EXPECT_NEAR(m.rms, reference_rms * c.volume, reference_rms * c.volume * 0.05);
    }
}

TEST_F(OpenALOutputTest, MasterVolumeScalesEverythingAndMuteSilences) {
    AudioListener::set_master_volume(0.5f);
    const Measured half = play_and_measure(1.0f, 1.0f);
    EXPECT_NEAR(half.rms, 0.5 * kAmplitude / std::sqrt(2.0), 0.05 * half.rms);
    // Back to full volume, so that the silence measured next is due to mute alone.
    AudioListener::set_master_volume(1.0f);

    AudioSource* s = source(1.0f, 1.0f);
    s->mute = true;
    s->play();
    render(0.05);
    EXPECT_LT(measure(render(0.2)).rms, 1e-4);
}

// full-scale clips played together would add up past full scale; the mix stays under -1 dBFS, and once
// they have ended a lone source sounds at its own level again
TEST_F(OpenALOutputTest, LoudVoicesTogetherStayUnderMinusOneDecibel) {
    auto loud = sine_clip(441.0f, 0.5f);
    // The product is an int, so doubling cannot overflow; a peak of 32768 is held at 32767, which
    // still fits 16 bits.
    for (auto& v : loud->samples) v = static_cast<std::int16_t>(std::clamp(v * 2, -32767, 32767));
    // The helper names its clip "sine", which the fixture's clip already uses, so this one needs a
    // name of its own to be found.
    loud->name = "loud";
    audio->library().add(loud);
    std::vector<AudioSource*> voices;
    // Different pitches make the three waves drift against each other, so their peaks meet at some
    // point; unlimited, they could add up to nearly 3.0.
    for (float pitch : {1.0f, 1.26f, 1.5f}) {
        voices.push_back(source(1.0f, pitch));
        voices.back()->clip = AudioClip::find("loud");
        voices.back()->play();
    }
    float peak = 0.0f;
    for (float v : render(0.4)) peak = std::max(peak, std::abs(v));
    // Without a lower bound a silent mix would pass. The upper one is 10^(-1/20), about 0.891.
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(peak, std::pow(10.0f, -1.0f / 20.0f)) << 20.0f * std::log10(peak) << " dBFS";
    // With the 0.4 s before, 0.6 s have been rendered, past the 0.5 s that the slowest voice
    // lasts.
    render(0.2);
    frames(1);
    EXPECT_NEAR(play_and_measure(1.0f, 1.0f).rms, kAmplitude / std::sqrt(2.0), 0.05 * kAmplitude);
}

TEST_F(OpenALOutputTest, AClipAtPitchTwoEndsInHalfItsLength) {
    AudioSource* s = source(1.0f, 2.0f);  // a 2 s clip
    s->play();
    // At pitch 2 the clip lasts 1 s: 0.95 s rendered is 1.9 s into it, and 0.1 s more passes the
    // end.
    render(0.95);
    EXPECT_TRUE(s->is_playing());
    EXPECT_NEAR(s->time(), 1.9, 0.02);
    render(0.1);
    EXPECT_FALSE(s->is_playing());
    EXPECT_LT(measure(render(0.1)).rms, 1e-4);  // and it is silent afterwards
}

TEST_F(OpenALOutputTest, PauseHoldsThePlaceAndUnpauseGoesOn) {
    AudioSource* s = source(1.0f, 1.0f);
    s->play();
    render(0.5);
    s->pause();
    EXPECT_FALSE(s->is_playing());
    EXPECT_LT(measure(render(0.5)).rms, 1e-4);
    // The 0.5 s rendered while paused must not count towards the place.
    EXPECT_NEAR(s->time(), 0.5, 0.02);
    s->unpause();
    render(0.05);
    EXPECT_GT(measure(render(0.2)).rms, 0.3);
}

// A scene change lets go of the clips nobody holds; a new clip at the address of a gone one (as the
// allocator may well place it) must not play the gone one's uploaded samples.
TEST_F(OpenALOutputTest, ANewClipWhereAGoneOneWasPlaysItsOwnSamples) {
    alignas(AudioClipData) unsigned char place[sizeof(AudioClipData)];
    auto sine_in_place = [&](float hz) {
        auto* c = new (place) AudioClipData(*sine_clip(hz, 1.0f));
        return std::shared_ptr<AudioClipData>(c, [](AudioClipData* p) { p->~AudioClipData(); });
    };
    for (bool released_first : {false, true}) {
        SCOPED_TRACE(released_first ? "let go at a scene change first" : "no scene change between");
        const int v = al->create_voice();
        auto low = sine_in_place(441.0f);
        al->play(v, low, true);
        render(0.05);
        EXPECT_NEAR(measure(render(0.3)).hz, 441.0, 10.0);
        al->stop(v);
        low.reset();
        if (released_first) audio->scene_loaded();
        auto high = sine_in_place(882.0f);
        al->play(v, high, true);
        render(0.05);
        EXPECT_NEAR(measure(render(0.3)).hz, 882.0, 10.0);
        al->stop(v);
        al->release_voice(v);
    }
    // a scene change while a song plays: it plays on; a held clip let go meanwhile plays again when asked
    AudioSource* s = source(1.0f, 1.0f);
    s->play();
    render(0.05);
    audio->scene_loaded();
    EXPECT_NEAR(measure(render(0.3)).hz, 441.0, 10.0);
    s->stop();
    audio->scene_loaded();
    EXPECT_NEAR(play_and_measure(1.0f, 1.0f).hz, 441.0, 10.0);
}

// A voice that changes songs lets the last one's upload go at once, unless another voice still plays it;
// a song let go plays again when asked.
TEST_F(OpenALOutputTest, AVoiceChangingClipsLetsTheLastOneGoUnlessAnotherVoiceHasIt) {
    const auto level = sine_clip(441.0f, 1.0f), menu = sine_clip(882.0f, 1.0f);
    const int v = al->create_voice(), w = al->create_voice();
    al->play(v, level, true);
    al->play(v, menu, true);
    EXPECT_EQ(al->buffers(), 1u) << "the level song went when the menu song took its voice";
    render(0.05);
    EXPECT_NEAR(measure(render(0.3)).hz, 882.0, 10.0);

    al->play(w, menu, true);
    al->play(v, level, true);
    EXPECT_EQ(al->buffers(), 2u) << "the menu song stays while the other voice plays it";
    al->stop(v);
    render(0.05);
    EXPECT_NEAR(measure(render(0.3)).hz, 882.0, 10.0);
    al->stop(w);
    al->play(w, level, true);
    render(0.05);
    EXPECT_NEAR(measure(render(0.3)).hz, 441.0, 10.0);
    al->play(w, nullptr, false);
    al->release_voice(v);
    al->release_voice(w);
    audio->scene_loaded();
    EXPECT_EQ(al->buffers(), 0u);
}

TEST(OpenALDeviceTest, WithoutASoundCardItFallsBackOnceAndStillKeepsTime) {
    // Empties the recent log, so the count below covers just the two outputs made here.
    log::take_recent();
    OpenALAudioOutput first;
    OpenALAudioOutput second;
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    int warnings = 0;
    for (const LogLine& l : log::take_recent())
        if (l.level == "warning" && l.text.find("no sound device") != std::string::npos) ++warnings;
    // None is accepted as well, since a machine with a sound device has nothing to warn about.
    EXPECT_LE(warnings, 1);
    if (!first.loopback()) GTEST_SKIP() << "this machine has a sound device";

    // the silent device is mixed along with the clock, so sounds end when they should
    auto clip = sine_clip(441.0f, 0.2f);
    const int v = first.create_voice();
    // Times are absolute, so the clock is set before play; the 0.2 s clip should then end at 10.2,
    // between the two checks.
    first.advance_to(10.0);
    first.play(v, clip, false);
    first.advance_to(10.15);
    EXPECT_TRUE(first.is_playing(v));
    first.advance_to(10.25);
    EXPECT_FALSE(first.is_playing(v));
}

}  // namespace
}  // namespace cl::test
