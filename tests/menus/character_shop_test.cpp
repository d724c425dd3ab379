/*
 * Drives the character selection scene through its bound buttons and compares what is shown on
 * screen with the shop's own fields and with the keys in PrefsStore. Each test seeds the store
 * first and loads the scene afterwards, then pages, buys, takes a reward or starts a game. Tests
 * that read reported events or follow the player into a level boot through the menu first. Delayed
 * scene changes are bracketed: a run just short of the delay must stay in the shop, and a short
 * extra wait must leave it.
 */
#include <string>

#include <gtest/gtest.h>

#include "audio/level_sounds.h"
#include "menus/character_selection.h"
#include "menus/menu_fixture.h"
#include "menus/player_customization_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/character_rig.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

class CharacterShopScene : public MenuTest {
protected:
    CharacterSelection& shop() { return the<CharacterSelection>(); }
    // A wallet of 0 writes nothing, so whatever amount is already stored stays in place. Tests
    // that need an exact 0 have to set "PlayerCoins" themselves.
    void open_shop(int wallet = 0) {
        if (wallet) engine().require<PrefsStore>().set_int("PlayerCoins", wallet);
        load("CharacterSelection");
    }
    // Pages forward only; an index at or below the current one presses nothing. The failed
    // assertion ends the loop when no further character can be reached, but it returns from this
    // helper alone and the test body carries on.
    void page_to(int index) {
        while (shop().currentCharacterIndex < index) ASSERT_TRUE(press("CharacterSelection.NextCharacter"));
    }
    std::string price_text() { return engine().find("Canvas/PriceText")->get_component<Label>()->text; }
    // The label's own enabled flag and the badge are checked together, so the price counts as
    // shown only when both are.
    bool price_shown() {
        GameObject* o = engine().find("Canvas/PriceText");
        return o && o->get_component<Label>()->enabled() && shown("Canvas/PriceBadge");
    }
    bool reward_shown(int i) { return shown("Canvas/RewardButton" + std::to_string(i)); }
};

TEST_F(CharacterShopScene, FreshInstallOwnsCharacterZeroAndPricesTheRest) {
    open_shop();
    EXPECT_TRUE(shown("Characters/Character0"));
    EXPECT_TRUE(shown("Canvas/PlayButton"));
    EXPECT_FALSE(shown("Canvas/BuyButton"));
    EXPECT_FALSE(price_shown());
    EXPECT_FALSE(reward_shown(0));
    EXPECT_FALSE(engine().find("Canvas/PreviousButton")->get_component<Button>()->interactable);
    // Entry 0 is there to keep the index equal to the character number; the loop starts at 1
    // because character 0 is owned from the start.
    const int prices[] = {0, 50, 100, 150, 200};
    for (int i = 1; i < 5; ++i) {
        ASSERT_TRUE(press("CharacterSelection.NextCharacter"));
        // Comparing every model with j == i proves that the previous one was hidden as well as
        // that the new one appeared.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(shown("Characters/Character" + std::to_string(j)), j == i);
        EXPECT_EQ(price_text(), "Price: " + std::to_string(prices[i]));
        EXPECT_TRUE(price_shown());
        EXPECT_TRUE(shown("Canvas/BuyButton"));
        EXPECT_FALSE(shown("Canvas/PlayButton"));
        for (int j = 0; j < 5; ++j) EXPECT_EQ(reward_shown(j), j == i) << "on " << i;
    }
    // Four presses have led from character 0 to 4, so this fifth one must find no button it can
    // press.
    EXPECT_FALSE(press("CharacterSelection.NextCharacter")) << "no wrap past the last";
}

TEST_F(CharacterShopScene, PurchasesByWallet) {
    struct Case {
        int wallet, character;
        bool bought;
        int wallet_after;
    };
    // Character n costs 50 * n. 120 - 100 leaves 20, and 50 - 50 leaves 0, so an exact match buys;
    // 49 is one coin short of 50 and stays untouched.
    for (const Case& c : {Case{120, 2, true, 20}, Case{20, 3, false, 20}, Case{50, 1, true, 0},
                          Case{49, 1, false, 49}, Case{200, 4, true, 0}, Case{0, 1, false, 0}}) {
        SCOPED_TRACE("wallet " + std::to_string(c.wallet) + ", character " + std::to_string(c.character));
        // Ownership from an earlier case must not carry over: character 1 is bought with 50 coins,
        // and in the next case it has to be unowned again for the refusal with 49.
        engine().require<PrefsStore>().delete_all();
        engine().require<PrefsStore>().set_int("PlayerCoins", c.wallet);
        open_shop();
        page_to(c.character);
        ASSERT_TRUE(press("CharacterSelection.BuyCharacter"));
        const std::string key = "CharacterOwned_" + std::to_string(c.character);
        EXPECT_EQ(shop().playerCoins, c.wallet_after);
        EXPECT_EQ(engine().require<PrefsStore>().get_int("PlayerCoins", 0), c.wallet_after);
        EXPECT_EQ(engine().find("Canvas/CoinBadge/CoinText")->get_component<Label>()->text,
                  std::to_string(c.wallet_after));
        if (c.bought) {
            EXPECT_EQ(engine().require<PrefsStore>().get_int(key, 0), 1);
            EXPECT_TRUE(shown("Canvas/PlayButton"));
            EXPECT_FALSE(shown("Canvas/BuyButton"));
            EXPECT_FALSE(reward_shown(c.character));
            EXPECT_FALSE(shown("Canvas/NotEnoughCoins"));
        } else {
            // Asks for the key itself, since get_int with a default of 0 could not tell a stored 0
            // from nothing stored.
            EXPECT_FALSE(engine().require<PrefsStore>().has_key(key)) << "nothing stored";
            EXPECT_TRUE(shown("Canvas/NotEnoughCoins"));
            EXPECT_FALSE(shown("Characters"));
            EXPECT_FALSE(price_shown());
            // closing the panel brings the display models and the price back
            ASSERT_TRUE(press("CharacterSelection.CloseNotEnoughCoins"));
            EXPECT_FALSE(shown("Canvas/NotEnoughCoins"));
            EXPECT_TRUE(shown("Characters/Character" + std::to_string(c.character)));
            EXPECT_TRUE(price_shown());
        }
    }
}

TEST_F(CharacterShopScene, RewardedUnlockOutsideTheFiveIsIgnored) {
    open_shop();
    page_to(2);
    ASSERT_TRUE(press("CharacterSelection.ShowRewardAD"));
    EXPECT_EQ(engine().require<PrefsStore>().get_int("rewardedplayerNO", -1), 2);

    // Valid characters are 0 to 4, so 5 is the first index past the end and -1 the first before
    // the start.
    for (int bad : {7, 5, -1}) shop().RewardedPlayer(bad);
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(engine().require<PrefsStore>().get_int("CharacterOwned_" + std::to_string(i), 0) == 1);

    // Rewards character 3 while 2 is on display: the ownership is stored, but the page shown keeps
    // its index and its reward button.
    shop().RewardedPlayer(3);
    EXPECT_EQ(engine().require<PrefsStore>().get_int("CharacterOwned_3", 0), 1);
    EXPECT_EQ(shop().currentCharacterIndex, 2) << "the shown character does not change";
    EXPECT_TRUE(reward_shown(2));
    // Now the rewarded character is the one on display, so the buttons must change at once,
    // without paging away and back.
    shop().RewardedPlayer(2);
    EXPECT_FALSE(reward_shown(2));
    EXPECT_TRUE(shown("Canvas/PlayButton"));
}

TEST_F(CharacterShopScene, AlwaysOpensOnCharacterZero) {
    // Character 3 is both selected and owned, which rules out missing ownership as the reason for
    // opening on 0.
    engine().require<PrefsStore>().set_int("SelectedCharacter", 3);
    engine().require<PrefsStore>().set_int("CharacterOwned_3", 1);
    engine().require<PrefsStore>().set_int("GamePlayEntered", 1);
    open_shop();
    EXPECT_EQ(shop().currentCharacterIndex, 0);
    EXPECT_TRUE(shown("Characters/Character0"));
    EXPECT_EQ(engine().require<PrefsStore>().get_int("GamePlayEntered", -1), 0);
}

TEST_F(CharacterShopScene, StartingStoresThePickAndLoadsTheStoredSlotDressedAsIt) {
    boot_to_menu();
    engine().require<PrefsStore>().set_int("CharacterOwned_2", 1);
    open_shop();
    page_to(2);
    struct Look {
        glm::vec4 shirt;
        std::string hair_style, accessory;
    };
    // The look is copied by value because the display model belongs to the shop scene, and this
    // reference must not be used once the level has replaced it.
    const CharacterRig& model = *engine().find("Characters/Character2")->get_component<CharacterRig>();
    const Look shop_model{model.shirt, model.hair_style, model.accessory};
    ASSERT_TRUE(press("CharacterSelection.SelectCharacterAndStartGame"));
    EXPECT_EQ(engine().require<PrefsStore>().get_int("SelectedCharacter", -1), 2);
    EXPECT_FALSE(shown("Characters"));
    EXPECT_TRUE(shown("Canvas/Loading"));
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back(), "player_selection_player_no_3_select");
    // The load comes about two seconds after the press: still in the shop at 1.9 s, in the level
    // by 2.2 s. Build index 3 is slot 0, the first level.
    run(1.9);
    EXPECT_EQ(scene(), "CharacterSelection");
    ASSERT_TRUE(run_until([&] { return engine().scenes().active_scene_build_index() == 3; }, 0.3));
    frames(1);
    PlayerCustomizationManager* pcm = engine().find_object_of_type<PlayerCustomizationManager>();
    ASSERT_NE(pcm, nullptr) << "the level's player is dressed by PlayerCustomizationManager";
    ASSERT_TRUE(pcm->Body);
    // the level's player wears the look of the shop's display model
    EXPECT_EQ(pcm->Body->shirt, shop_model.shirt);
    EXPECT_EQ(pcm->Body->hair_style, shop_model.hair_style);
    EXPECT_EQ(pcm->Body->accessory, shop_model.accessory);
}

TEST_F(CharacterShopScene, AStoredLevelOutsideTheCycleStillStartsARealLevel) {
    struct Case {
        int stored, slot;
    };
    // 14 once left the loading panel up for ever, -1 landed on Splash, 10 on the main menu
    engine().require<PrefsStore>().set_int("firsttime", 0);  // no first-run reset of "level"
    // Stored values wrap round the ten slots: 14 gives 4, -1 gives 9 and 10 gives 0, which are
    // build indices 7, 12 and 3.
    for (const Case& c : {Case{14, 4}, Case{-1, 9}, Case{10, 0}}) {
        engine().require<PrefsStore>().set_int("level", c.stored);
        open_shop();
        ASSERT_TRUE(press("CharacterSelection.SelectCharacterAndStartGame"));
        ASSERT_TRUE(run_until([&] { return scene() != "CharacterSelection"; }, 3.0)) << c.stored;
        EXPECT_EQ(engine().scenes().active_scene_build_index(), 3 + c.slot) << c.stored;
    }
}

TEST_F(CharacterShopScene, BackWaitsSixSecondsForTheMenu) {
    open_shop();
    ASSERT_TRUE(press("CharacterSelection.GoBack"));
    EXPECT_FALSE(shown("Characters"));
    // The two waits bracket the delay: no change by 5.9 s, the menu by 6.2 s.
    run(5.9);
    EXPECT_EQ(scene(), "CharacterSelection");
    ASSERT_TRUE(run_until_scene("MainMenu", 0.3));
}

TEST_F(CharacterShopScene, ShopIsSilentUntilPlayThenItsTrackPlays) {
    boot_to_menu();
    ASSERT_TRUE(press("Drav_MenuManager.MenuPlayButton"));
    ASSERT_TRUE(run_until_scene("CharacterSelection", 3.0));
    frames(1);
    // The reference stays usable after the press below because the shop scene is still loaded
    // during the wait before the level.
    AudioSource& src = *the<LevelSounds>().audioSource.get();
    EXPECT_EQ(src.clip.name(), "music_shop");
    EXPECT_FALSE(src.is_playing());
    ASSERT_TRUE(press("CharacterSelection.SelectCharacterAndStartGame"));
    EXPECT_TRUE(src.is_playing());
    EXPECT_EQ(src.clip.name(), "music_shop");
}

}  // namespace
}  // namespace cl::test
