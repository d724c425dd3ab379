/*
 * Follows a win panel that offers a character until the player accepts it once. The scene is a
 * small JSON one in which the panel starts hidden, so a win is simulated by activating it and the
 * next one by hiding and activating it again. Accepting writes the preferences, pays coins and
 * closes the dialog.
 */
#include <gtest/gtest.h>

#include "menus/menu_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

// The arena's win panel with its one-time character dialog, on a small HUD.
class OneTimeDialog : public MenuTest {
protected:
    void load_win_panel() {
        load_json(R"({"objects": [
            {"name": "Hud", "components": [{"type": "UiManager", "Coins_text": "Canvas/Coins",
                                            "Coins_Attraction": "Canvas/CoinBurst", "winpanel": "Canvas/WinPanel"}]},
            {"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas"}], "children": [
                {"name": "Coins", "rect": [0, 0, 300, 100], "components": [{"type": "Label", "text": "0"}]},
                {"name": "CoinBurst", "active": false},
                {"name": "WinPanel", "active": false,
                 "components": [{"type": "Onenable_Dialog", "characterunlock_panel": "Canvas/WinPanel/Unlock"}],
                 "children": [{"name": "Unlock", "active": false, "children": [
                    {"name": "OkButton", "rect": [0, 0, 200, 100],
                     "components": [{"type": "Button", "on_click": ["Onenable_Dialog.Ok"]}]}]}]}]}]})");
        frames(1);
    }
    // Goes through the canvas and find_child(), because a path given to find() does not reach a
    // hidden object.
    void show_win(bool on) { engine().find("Canvas")->find_child("WinPanel")->set_active(on); }
};

TEST_F(OneTimeDialog, ShowsOnEveryWinUntilOkOnceThenNever) {
    engine().require<PrefsStore>().set_int("PlayerCoins", 30);
    load_win_panel();
    // Two wins without OK: merely showing the dialog must not use it up.
    for (int win = 0; win < 2; ++win) {
        show_win(true);
        EXPECT_TRUE(shown("Canvas/WinPanel/Unlock")) << "win " << win;
        show_win(false);
    }
    show_win(true);
    ASSERT_TRUE(press("Onenable_Dialog.Ok"));
    EXPECT_FALSE(shown("Canvas/WinPanel/Unlock"));
    // Despite its name, a 1 under this key means the dialog has been answered. While the key is
    // absent the dialog keeps appearing.
    EXPECT_EQ(engine().require<PrefsStore>().get_int("isfirsttime", 0), 1);
    EXPECT_EQ(engine().require<PrefsStore>().get_int("SelectedCharacter", 0), 1);
    EXPECT_EQ(engine().require<PrefsStore>().get_int("CharacterOwned_1", 0), 1);
    EXPECT_TRUE(shown("Canvas/CoinBurst"));
    // The payout is given time to finish before the totals are read. The 30 coins stored at the
    // start plus 50 make 80, in the store and on the label alike.
    run(5.0);
    EXPECT_EQ(engine().require<PrefsStore>().get_int("PlayerCoins", 0), 80)
        << "the dialog pays the level's 50 coins";
    EXPECT_EQ(engine().find("Canvas/Coins")->get_component<Label>()->text, "80");

    show_win(false);
    show_win(true);
    EXPECT_FALSE(shown("Canvas/WinPanel/Unlock")) << "never again after OK";
}

}  // namespace
}  // namespace cl::test
