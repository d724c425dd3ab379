/*
 * Samples an AudioSource once per simulated frame and turns what it hears into a list of clip
 * starts, which the tests compare with the expected countdown. A test first builds a scene with
 * one hidden object, then shows it and lets time run. load_countdown() must come before play(),
 * because it sets the object pointer that play() dereferences.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// A countdown panel with its voice; records which clip starts in which frame.
class CountdownVoice : public EngineTest {
protected:
    void load_countdown(const std::string& clips, bool whistle) {
        load_json(R"({"objects": [{"name": "Counter", "active": false, "components": [
            {"type": "AudioSource", "play_on_awake": false},
            {"type": "CountdownAudio", "audioSource": "Counter", "countdownClips": )" +
                  clips + R"(, "playWhistle": )" + (whistle ? "true" : "false") + "}]}]}");
        for (auto& o : engine().objects())
            if (o->name == "Counter") counter_ = o.get();
    }
    // shows the panel and follows the source for `seconds`: (seconds since shown, clip) at each new start
    std::vector<std::pair<double, std::string>> play(double seconds, bool show = true) {
        if (show) counter_->set_active(true);
        AudioSource* src = counter_->get_component<AudioSource>();
        std::vector<std::pair<double, std::string>> starts;
        float last_time = 1e9f;
        std::string last_clip;
        for (int f = 0; f * kFrame < seconds; ++f) {
            // A start is either a new clip name or a playback time below the previous frame's,
            // which catches the same clip played again. After a silent frame the remembered name
            // is empty and the time is 1e9, so the next clip to sound counts as new even if it is
            // the one that just ended.
            if (src->is_playing() && (src->clip.name() != last_clip || src->time() < last_time))
                starts.emplace_back(f * kFrame, src->clip.name());
            last_clip = src->is_playing() ? src->clip.name() : "";
            last_time = src->is_playing() ? src->time() : 1e9f;
            frames(1);
        }
        return starts;
    }
    GameObject* counter_ = nullptr;
};

constexpr const char* kFive = R"(["count_3", "count_2", "count_1", "count_go", "whistle"])";

TEST_F(CountdownVoice, FourClipsASecondApartThenTheWhistle) {
    load_countdown(kFive, true);
    const auto starts = play(5.0);
    const std::vector<std::string> order{"count_3", "count_2", "count_1", "count_go", "whistle"};
    ASSERT_EQ(starts.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(starts[i].second, order[i]);
        // Clip i is due i seconds after showing, so the whistle is expected at 4.0. The tolerance
        // absorbs the once-per-frame sampling.
        EXPECT_NEAR(starts[i].first, static_cast<double>(i), 0.05) << order[i];
    }
}

TEST_F(CountdownVoice, NoWhistleWhenOffOrMissing) {
    // The fifth clip is there but the flag is off; the second half has the flag on but no fifth
    // clip. Both must end after "count_go".
    load_countdown(kFive, false);
    EXPECT_EQ(play(5.0).size(), 4u);
    load_countdown(R"(["count_3", "count_2", "count_1", "count_go"])", true);
    EXPECT_EQ(play(5.0).size(), 4u);
}

TEST_F(CountdownVoice, TooFewClipsWarnAndStaySilent) {
    load_countdown(R"(["count_3", "count_2"])", true);
    // Empties the log so that the loop below sees just the lines written during play().
    log::take_recent();
    EXPECT_TRUE(play(3.0).empty());
    bool warned = false;
    for (const LogLine& l : log::take_recent())
        warned = warned || (l.level == "warning" &&
                            l.text == "Assign at least 4 countdown clips (3, 2, 1, go) in the array.");
    EXPECT_TRUE(warned);
}

TEST_F(CountdownVoice, ShowingAgainStartsAFreshSequence) {
    load_countdown(kFive, false);
    // Long enough for the starts at 0 and 1 second, so the hide interrupts a sequence with two
    // clips still to come. If it survived, its clips would add to the four counted below.
    play(1.5);
    counter_->set_active(false);
    const auto starts = play(4.5);
    ASSERT_EQ(starts.size(), 4u) << "the first sequence ended with the hide";
    EXPECT_EQ(starts[0].second, "count_3");
}

}  // namespace
}  // namespace cl::test
