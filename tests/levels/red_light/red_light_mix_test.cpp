// The sound a player hears through a real mixer: a red-light loss (song, music, the shots at the crowd and
// at the player, the lose sting) mixed by OpenAL on a loopback device, the same mixer the window uses.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/engine_setup.h"
#include "levels/red_light/red_light_fixture.h"
#include "platform/audio/openal_audio_output.h"

namespace cl::test {
namespace {

constexpr int kRate = 44100;

class RedLightMix : public RedLightScene {
protected:
    void SetUp() override {
        register_all_behaviours();
        engine_ = std::make_unique<Engine>(config());
        auto out = std::make_unique<OpenALAudioOutput>(OpenALAudioOutput::Mode::Loopback, kRate);
        al = out.get();
        ASSERT_TRUE(al->ok() && al->loopback()) << "no OpenAL loopback device";
        install_engine_systems(*engine_, std::move(out));
    }
    // frames with the mixer run alongside; the loudest sample so far
    void play(double seconds) {
        std::vector<float> buf(kRate / 60);
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) {
            engine().step(kFrame);
            al->render(buf.data(), static_cast<int>(buf.size()));
            for (float s : buf) peak = std::max(peak, std::abs(s));
        }
    }
    OpenALAudioOutput* al = nullptr;
    float peak = 0.0f;
};

TEST_F(RedLightMix, ALossNeverDrivesTheMixAboveMinusOneDecibel) {
    load_services();
    prefs().set_int("firsttime", 0);
    load("RedLight");
    ASSERT_TRUE(press("UiManager.btnstart"));
    play(9.0);
    ASSERT_TRUE(press("UiManager.disable_level1Guide"));
    joystick(0.0f, 1.0f);  // caught at the first look, with the contestants who move
    play(12.0);
    ASSERT_TRUE(shown(ui().losepanel));
    play(1.0);
    EXPECT_GT(peak, 0.05f) << "the loss is heard at all";
    const float limit = std::pow(10.0f, -1.0f / 20.0f);
    RecordProperty("peak_dbfs", std::to_string(20.0f * std::log10(peak)));
    EXPECT_LT(peak, limit) << "peak " << 20.0f * std::log10(peak) << " dBFS";
}

}  // namespace
}  // namespace cl::test
