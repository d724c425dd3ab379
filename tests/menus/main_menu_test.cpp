/*
 * Exercises the main menu through its buttons, sliders and keys, and checks the panels, the stored
 * preferences, the audio sources, the reported events and the scene that follows. Tests that need
 * the effects player or the event reporter enter with boot_to_menu, which brings the surviving
 * services; the others load the menu alone. Preferences that the menu should open with are written
 * before either call. Scene changes are delayed, so tests run frames until the new scene is active
 * and look up its objects again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "menus/drav_menu_manager.h"
#include "menus/menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/web_pages.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace cl::test {
namespace {

using MainMenu = MenuTest;

// Looks the source up afresh on each call. The music source belongs to its scene, so a reference
// taken in the menu must not be used after the shop has loaded.
AudioSource& music(MenuTest& t) {
    return *t.the<LevelSounds>().audioSource.get();
}

// Loading the menu directly skips the boot scene, so there is no event reporter; PLAY has to work
// without one. The load is bracketed between 1.9 s and 2.2 s.
TEST_F(MainMenu, PlayReachesTheShopAfterTwoSecondsEvenWithoutServices) {
    load("MainMenu");
    EXPECT_FALSE(shown("EventsManager"));
    ASSERT_TRUE(press("Drav_MenuManager.MenuPlayButton"));
    EXPECT_TRUE(shown("Canvas/Loading"));
    run(1.9);
    EXPECT_EQ(scene(), "MainMenu");
    ASSERT_TRUE(run_until_scene("CharacterSelection", 0.3));
}

TEST_F(MainMenu, OpeningAndPlayAreReported) {
    boot_to_menu();
    EXPECT_TRUE(has_event("main_menu_enter"));
    ASSERT_TRUE(press("Drav_MenuManager.MenuPlayButton"));
    EXPECT_EQ(events().back(), "main_menu_play_btn_clicked");
}

TEST_F(MainMenu, ExitDialogReportsEachAnswer) {
    boot_to_menu();
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    ASSERT_TRUE(press("Drav_MenuManager.ExitPanelClickEvent"));
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    EXPECT_EQ(events().back(), "exit_btn_clicked");
    ASSERT_TRUE(press("Drav_MenuManager.ExitPanelNoClickEvent"));
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    EXPECT_EQ(events().back(), "no_exit_btn_clicked");
    EXPECT_FALSE(engine().quit_requested());

    // The dialog was closed by the No answer, so it has to be opened again before its Yes button
    // can be pressed.
    ASSERT_TRUE(press("Drav_MenuManager.ExitPanelClickEvent"));
    ASSERT_TRUE(press("Drav_MenuManager.Exit"));
    EXPECT_EQ(events().back(), "yes_exit_btn_clicked");
    EXPECT_TRUE(engine().quit_requested());
}

TEST_F(MainMenu, SwitchesOnlyStoreTheirValue) {
    load("MainMenu");
    struct Case {
        const char* action;
        const char* key;
        int value;
        const char* now_shown;
    };
    // The order matters: press finds only buttons that are shown, and each Off press reveals the
    // On button that the next case needs.
    for (const Case& c : {Case{"ToggleMusicOff", "Music", 0, "MusicOffButton"},
                          Case{"ToggleMusicOn", "Music", 1, "MusicOnButton"},
                          Case{"ToggleSoundOff", "Sound", 0, "SoundOffButton"},
                          Case{"ToggleSoundOn", "Sound", 1, "SoundOnButton"}}) {
        ASSERT_TRUE(press(std::string("Drav_MenuManager.") + c.action)) << c.action;
        EXPECT_EQ(engine().require<PrefsStore>().get_int(c.key, -1), c.value) << c.action;
        EXPECT_TRUE(shown(std::string("Canvas/Menu/") + c.now_shown)) << c.action;
    }
}

// "Music" and "Sound" are read: the menu opens on their stored state, and each silences its half of the mix
// at once, for good, without touching the volume sliders
TEST_F(MainMenu, SwitchesShowTheStoredStateAndSilenceWhatTheySay) {
    // Stored before booting, because the test is about the state the menu opens with, not about a
    // later change.
    engine().require<PrefsStore>().set_int("Music", 0);
    engine().require<PrefsStore>().set_int("Sound", 0);
    engine().require<PrefsStore>().set_float("GameVolume", 0.7f);
    boot_to_menu();
    EXPECT_TRUE(shown("Canvas/Menu/MusicOffButton"));
    EXPECT_FALSE(shown("Canvas/Menu/MusicOnButton"));
    EXPECT_TRUE(shown("Canvas/Menu/SoundOffButton"));
    EXPECT_FALSE(shown("Canvas/Menu/SoundOnButton"));
    AudioSource& src = music(*this);
    EXPECT_TRUE(src.mute) << "stored off: the menu music is silent from the start";
    // Unlike the music source, the effects player survives scene loads, so this reference is still
    // good in the shop at the end of the test.
    Drav_SoundManager& fx = the<Drav_SoundManager>();
    for (const Sounds& s : fx.sounds) EXPECT_TRUE(s.audio->mute) << s.name;

    // A source that is playing can still be unheard, so mute and volume count too. Without a sound
    // named "click" the answer is false.
    auto click_audible = [&] {
        for (const Sounds& s : fx.sounds)
            if (s.name == "click") return s.audio->is_playing() && !s.audio->mute && s.audio->volume > 0.0f;
        return false;
    };
    ASSERT_TRUE(press("Drav_MenuManager.ToggleSoundOn"));
    EXPECT_TRUE(click_audible()) << "the switch clicks once sound is on";
    for (const Sounds& s : fx.sounds) EXPECT_FALSE(s.audio->mute) << s.name;
    ASSERT_TRUE(press("Drav_MenuManager.ToggleMusicOn"));
    EXPECT_FALSE(src.mute);
    // Unmuting brings back the volume from "GameVolume", since muting never changed it.
    EXPECT_FLOAT_EQ(src.volume, 0.7f);
    EXPECT_TRUE(click_audible());

    // No frame runs between these presses and their checks, so a mute applied in a later update
    // would fail here.
    ASSERT_TRUE(press("Drav_MenuManager.ToggleMusicOff"));
    EXPECT_TRUE(src.mute) << "at once, not on the next frame";
    ASSERT_TRUE(press("Drav_MenuManager.ToggleSoundOff"));
    for (const Sounds& s : fx.sounds) EXPECT_TRUE(s.audio->mute) << s.name << ": at once";
    ASSERT_TRUE(press("Drav_MenuManager.MenuPlayButton"));
    ASSERT_TRUE(run_until_scene("CharacterSelection", 3.0));
    // Gives the shop a second of frames in which its own start-up could wrongly unmute something.
    run(1.0);
    EXPECT_TRUE(music(*this).mute) << "off for good: the shop's track stays silent";
    for (const Sounds& s : fx.sounds) EXPECT_TRUE(s.audio->mute) << s.name;
    EXPECT_FLOAT_EQ(engine().require<PrefsStore>().get_float("GameVolume", 1.0f), 0.7f)
        << "the slider keeps its value";
}

TEST_F(MainMenu, EscClosesTheTopmostDialogAndEnterPlays) {
    load("MainMenu");
    // Press and release get a frame each, so the menu sees the key go down and then up, and the
    // next call counts as a new press.
    auto key = [&](const std::string& name) {
        engine().input().key_down(name);
        frames(1);
        engine().input().key_up(name);
        frames(1);
    };
    // One dialog is opened per round and all three are checked, so Escape must close whichever is
    // open. The quit check after the loop shows that it did not confirm the exit dialog on the
    // way.
    for (const char* opener :
         {"Canvas/Menu/ExitButton", "Canvas/Menu/SettingsButton", "Canvas/Menu/LevelsButton"}) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(click(opener));
        key("escape");
        EXPECT_FALSE(shown("Canvas/ExitPanel"));
        EXPECT_FALSE(shown("Canvas/SettingsPanel"));
        EXPECT_FALSE(shown("Canvas/LevelPanel"));
    }
    EXPECT_FALSE(engine().quit_requested());
    key("return");
    EXPECT_TRUE(shown("Canvas/Loading")) << "Enter presses PLAY";
    ASSERT_TRUE(run_until_scene("CharacterSelection", 3.0));
}

TEST_F(MainMenu, LinksOpenTheConfiguredPagesAndRefuseOtherSchemes) {
    load("MainMenu");
    ASSERT_TRUE(press("Drav_MenuManager.MoreGames"));
    ASSERT_TRUE(press("Drav_MenuManager.RateUs"));
    ASSERT_TRUE(press("Drav_MenuManager.PrivacyPolicy"));
    const std::vector<std::string> expected{"https://example.com/chalkline/developer",
                                            "https://example.com/chalkline/store",
                                            "https://example.com/chalkline/privacy"};
    // Opened pages are recorded in the order of the presses; the refused address below must leave
    // the count at 3.
    EXPECT_EQ(opened_web_pages(engine()), expected);

    // Throws away earlier log lines, so that a line found after the call can only come from the
    // refusal.
    log::take_recent();
    the<Drav_MenuManager>().OpenURL("file:///etc/passwd");
    EXPECT_EQ(opened_web_pages(engine()).size(), 3u);
    EXPECT_FALSE(log::take_recent().empty()) << "a refused address leaves a log line";
}

TEST_F(MainMenu, MenuMusicDoesNotRestartForThePlayingTrack) {
    boot_to_menu();
    AudioSource& src = music(*this);
    ASSERT_TRUE(src.clip);
    EXPECT_EQ(src.clip.name(), "music_menu");
    EXPECT_TRUE(src.is_playing());
    run(1.0);
    const float t = src.time();
    // Playback must be well past its start, otherwise a restart would not show as a drop in the
    // time compared below.
    EXPECT_GT(t, 0.5f);
    the<LevelSounds>().PlayMainMenuAudio();
    frames(1);
    EXPECT_GE(src.time(), t) << "asking for the playing track again restarts nothing";
}

// the scenes' music source loops (tracks never fall silent); on a one-shot source a sting ends
TEST_F(MainMenu, StingPlaysAgainOnceItHasEnded) {
    // A minimal scene with a single source that does not loop, which LevelSounds refers to by its
    // object name. The source stays silent until the first PlayWinAudio.
    load_json(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "loop": false, "play_on_awake": false},
        {"type": "LevelSounds", "audioSource": "Music", "WinClip": "sting_win"}]}]})");
    frames(1);
    LevelSounds& ls = the<LevelSounds>();
    AudioSource& src = music(*this);
    ls.PlayWinAudio();
    run(0.3);
    const float t = src.time();
    // Asked for again while still running, the sting must carry on from where it is.
    ls.PlayWinAudio();
    frames(1);
    EXPECT_GE(src.time(), t);
    ASSERT_TRUE(run_until([&] { return !src.is_playing(); }, 10.0));
    ls.PlayWinAudio();
    EXPECT_TRUE(src.is_playing());
    // A time near zero shows that the ended sting began again from its start instead of resuming.
    EXPECT_LT(src.time(), 0.05f);
}

TEST_F(MainMenu, SlidersStartFromTheStoreAndStoreTheirMoves) {
    engine().require<PrefsStore>().set_float("GameVolume", 0.5f);
    boot_to_menu();
    ASSERT_TRUE(click("Canvas/Menu/SettingsButton"));
    frames(1);
    ASSERT_TRUE(shown("Canvas/SettingsPanel"));
    Slider& music_slider = *engine().find("Canvas/SettingsPanel/Card/MusicSlider")->get_component<Slider>();
    Slider& effects_slider =
        *engine().find("Canvas/SettingsPanel/Card/EffectsSlider")->get_component<Slider>();
    // The music slider works on "GameVolume" and the effects slider on "MusicVolume". Nothing is
    // stored for effects yet, so that slider shows the full 1.0.
    EXPECT_FLOAT_EQ(music_slider.value(), 0.5f);
    EXPECT_FLOAT_EQ(effects_slider.value(), 1.0f);
    EXPECT_FALSE(engine().require<PrefsStore>().has_key("MusicVolume")) << "opening the panel writes nothing";
    EXPECT_FLOAT_EQ(music(*this).volume, 0.5f);

    music_slider.set_value(0.3f);
    EXPECT_FLOAT_EQ(engine().require<PrefsStore>().get_float("GameVolume", 1.0f), 0.3f);
    // The store changes with the slider, while the music source is checked only after a frame; the
    // effects volumes further down are checked without one.
    frames(1);
    EXPECT_FLOAT_EQ(music(*this).volume, 0.3f);

    effects_slider.set_value(0.0f);
    EXPECT_FLOAT_EQ(engine().require<PrefsStore>().get_float("MusicVolume", 1.0f), 0.0f);
    for (const Sounds& s : the<Drav_SoundManager>().sounds) {
        ASSERT_TRUE(s.audio) << s.name;
        EXPECT_FLOAT_EQ(s.audio->volume, 0.0f) << s.name;
    }
}

TEST_F(MainMenu, LevelListUnlocksOnlyTheFirstLevelWithOneClickAction) {
    load("MainMenu");
    // The panel is opened three times because listeners added on each opening would pile up: the
    // first button must still have exactly one in the last round.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(click("Canvas/Menu/LevelsButton"));
        ASSERT_TRUE(shown("Canvas/LevelPanel"));
        EXPECT_EQ(engine().require<PrefsStore>().get_int("LevelsPlayed", -1), 0);
        // Buttons are named from 1 while the index starts at 0, so index 0 is "Level1", the only
        // one unlocked.
        for (int i = 0; i < 10; ++i) {
            Button& b = *engine()
                             .find("Canvas/LevelPanel/Card/Grid/Level" + std::to_string(i + 1))
                             ->get_component<Button>();
            EXPECT_EQ(b.enabled(), i == 0) << i;
            EXPECT_EQ(b.interactable, i == 0) << i;
            EXPECT_EQ(b.listener_count(), i == 0 ? 1u : 0u) << "round " << round << ", button " << i;
        }
        ASSERT_TRUE(click("Canvas/LevelPanel/Card/CloseButton"));
        EXPECT_FALSE(shown("Canvas/LevelPanel"));
    }
}

// what a tap that does nothing should say: a locked level, a page with no browser to open it
TEST_F(MainMenu, LockedLevelsAndUnopenablePagesSaySoBriefly) {
    load("MainMenu");
    ASSERT_TRUE(click("Canvas/Menu/LevelsButton"));
    EXPECT_FALSE(shown("Canvas/LevelPanel/Card/Grid/Level1/Lock"));
    for (int i = 2; i <= 10; ++i)
        EXPECT_TRUE(shown("Canvas/LevelPanel/Card/Grid/Level" + std::to_string(i) + "/Lock")) << i;
    // Gives an empty text both when there is no notice object and when its label is blank, so
    // either counts as no notice.
    auto notice = [&] {
        GameObject* n = engine().find("Canvas/Notice/Text");
        return n ? n->get_component<Label>()->text : std::string();
    };
    EXPECT_EQ(notice(), "");
    // The tap goes to the lock, which has a button of its own; the level's button is not
    // interactable and would refuse the click.
    ASSERT_TRUE(click("Canvas/LevelPanel/Card/Grid/Level4/Lock"));
    EXPECT_NE(notice().find("Locked"), std::string::npos) << notice();
    EXPECT_EQ(scene(), "MainMenu");
    run(3.0);
    EXPECT_EQ(notice(), "") << "the notice goes by itself";
    ASSERT_TRUE(click("Canvas/LevelPanel/Card/CloseButton"));

    // Replaces the fixture's opener, which reports success. A failed opening must not be recorded
    // as an opened page and must show a notice instead.
    set_web_page_opener(engine(), [](const std::string&) { return false; });  // no browser on this desktop
    ASSERT_TRUE(press("Drav_MenuManager.RateUs"));
    EXPECT_TRUE(opened_web_pages(engine()).empty());
    EXPECT_NE(notice().find("browser"), std::string::npos) << notice();
}

TEST_F(MainMenu, PickingALevelLoadsTheCityAndBackLeadsHome) {
    load("MainMenu");
    ASSERT_TRUE(click("Canvas/Menu/LevelsButton"));
    EXPECT_FALSE(click("Canvas/LevelPanel/Card/Grid/Level2")) << "locked";
    log::take_recent();
    ASSERT_TRUE(click("Canvas/LevelPanel/Card/Grid/Level1"));
    // The stored level counts from 0, while the city's caption counts from 1: a stored 0 is shown
    // as "LEVEL 1".
    EXPECT_EQ(engine().require<PrefsStore>().get_int("LevelNow", -1), 0);
    bool logged = false;
    for (const LogLine& l : log::take_recent()) logged = logged || l.text == "Selected level number is 0";
    EXPECT_TRUE(logged);
    EXPECT_EQ(scene(), "MainMenu") << "the list stays while the city loads";
    ASSERT_TRUE(run_until_scene("L3 City", 1.0));
    frames(1);
    EXPECT_EQ(engine().find("Canvas/LevelText")->get_component<Label>()->text, "LEVEL 1");
    ASSERT_TRUE(press("ChosenLevelScreen.BackToMenu"));
    ASSERT_TRUE(run_until_scene("MainMenu", 1.0));
}

}  // namespace
}  // namespace cl::test
