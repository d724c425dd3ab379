// The level's go / stop cue for players who cannot tell red from green: a word on the bar, a sound at each
// change, and the blue / orange palette.
#include <string>

#include <gtest/gtest.h>

#include "levels/red_light/red_light_fixture.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_utils/safe_palette.h"

namespace cl::test {
namespace {

glm::vec4 hex(unsigned rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

class RedLightCues : public RedLightScene {
protected:
    template <class T>
    T& at(const std::string& path) {
        GameObject* o = engine().find(path);
        T* t = o ? o->get_component<T>() : nullptr;
        if (!t) throw std::runtime_error("nothing at " + path);
        return *t;
    }
    Label& cue() { return at<Label>("Canvas/Gameplay/LightBar/Cue"); }
};

TEST_F(RedLightCues, TheBarSaysGoAndStopAndEachChangeIsHeard) {
    load_services();
    load("RedLight");
    ASSERT_TRUE(start_play());
    frames(1);
    EXPECT_EQ(cue().text, "GO");
    EXPECT_FALSE(sound("cue_stop")->is_playing()) << "the first look at the bar is silent";
    EXPECT_FALSE(sound("cue_go")->is_playing());

    // the doll looks: the word and the buzz come with the stop sign, while the player stands still
    ASSERT_TRUE(run_until([&] { return shown(doll().stop); }, 20.0));
    frames(1);
    EXPECT_EQ(cue().text, "STOP");
    EXPECT_TRUE(sound("cue_stop")->is_playing());
    EXPECT_FALSE(player().die);

    ASSERT_TRUE(run_until([&] { return !shown(doll().stop); }, 10.0));
    frames(1);
    EXPECT_EQ(cue().text, "GO");
    EXPECT_TRUE(sound("cue_go")->is_playing());
}

TEST_F(RedLightCues, TheSafePaletteTurnsGreenBlueAndRedOrangeAtOnceAndBack) {
    struct Colours {
        glm::vec4 go, stop, stop_sign;
    };
    const Colours scene{hex(0x2bd46b), hex(0xe8322e), hex(0xff3b3b)};
    const Colours safe{hex(0x3d8bff), hex(0xff9a1f), hex(0xff9a1f)};
    auto check = [&](const Colours& c, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(at<Image>("Canvas/Gameplay/LightBar/Green").color, c.go);
        EXPECT_EQ(at<Image>("Canvas/Gameplay/LightBar/Red").color, c.stop);
        EXPECT_EQ(at<Label>("Canvas/Gameplay/Stop").color, c.stop_sign);
    };
    prefs().set_int("ColourBlindPalette", 1);
    load("RedLight");
    ASSERT_TRUE(start_play());
    ASSERT_TRUE(run_until([&] { return shown(doll().stop); }, 20.0));
    frames(1);
    check(safe, "set before the level");

    SafePalette::set_wanted(engine(), false);  // from the settings, while the level shows
    frames(1);
    check(scene, "switched off");
    EXPECT_EQ(prefs().get_int("ColourBlindPalette", -1), 0);
    SafePalette::set_wanted(engine(), true);
    frames(1);
    check(safe, "switched on again");

    // the result panels' words are coloured the same way when they come up
    finish_try(false);
    frames(1);
    EXPECT_EQ(at<Label>("Canvas/LosePanel/Title").color, safe.stop);
}

}  // namespace
}  // namespace cl::test
