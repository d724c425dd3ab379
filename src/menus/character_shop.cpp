/*
 * Runs the shop from loading the wallet to entering a level. start reads coins and ownership from
 * the prefs into members, and UpdateUI draws the screen from those members. Paging moves
 * currentCharacterIndex and redraws; buying changes the members, writes them back with SaveData,
 * then redraws. Starting a game stores the picked index, then a routine shows the loading object,
 * waits and loads the scene. Subclasses supply the music, the reward buttons and the mapping from
 * level slot to build index.
 */
#include "menus/character_shop.h"

#include "analytics/events_manager.h"
#include "audio/drav_sound_manager.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace cl {

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->set_active(on);
}
void show(const Ref<Button>& b, bool on) {
    if (Button* g = b.get()) g->game_object().set_active(on);
}
}  // namespace

void CharacterShop::describe(Fields& f) {
    f.field("characters", characters).field("characters_parent", characters_parent);
    f.field("priceText", priceText).field("price_", price_).field("coinText", coinText);
    f.field("nextButton", nextButton).field("previousButton", previousButton);
    f.field("buyButton", buyButton).field("PlayButton", PlayButton);
    f.field("notenoughcoins", notenoughcoins).field("Loading", Loading);
    f.field("currentCharacterIndex", currentCharacterIndex).field("playerCoins", playerCoins);
    f.field("characterPrices", characterPrices).field("isCharacterOwned", isCharacterOwned);
    f.action("NextCharacter", &CharacterShop::NextCharacter)
        .action("PreviousCharacter", &CharacterShop::PreviousCharacter)
        .action("BuyCharacter", &CharacterShop::BuyCharacter)
        .action("SelectCharacterAndStartGame", &CharacterShop::SelectCharacterAndStartGame)
        .action("GoBack", &CharacterShop::GoBack)
        .action("CloseNotEnoughCoins", &CharacterShop::CloseNotEnoughCoins);
}

void CharacterShop::start() {
    PrefsStore& prefs = engine().require<PrefsStore>();
    if (prefs.get_int(keys::GamePlayEntered, 0) == 1) prefs.set_int(keys::GamePlayEntered, 0);
    first_frame_music();
    // Loading comes before the two redraws because they work from the ownership list it fills.
    LoadData();
    UpdateUI();
    UpdateRewardButtons();
}

void CharacterShop::LoadData() {
    PrefsStore& prefs = engine().require<PrefsStore>();
    playerCoins = prefs.get_int(keys::PlayerCoins, 0);
    if (Label* l = coinText.get()) l->text = std::to_string(playerCoins);
    // The list is sized by characterPrices, not characters: a character without a price counts as
    // not owned and cannot be bought.
    isCharacterOwned.assign(characterPrices.size(), false);
    // Character 0 defaults to owned, so empty prefs still leave one playable character; the others
    // default to not owned.
    for (std::size_t i = 0; i < isCharacterOwned.size(); ++i)
        isCharacterOwned[i] = prefs.get_int(keys::CharacterOwned(i), i == 0 ? 1 : 0) == 1;
}

void CharacterShop::SaveData() {
    PrefsStore& prefs = engine().require<PrefsStore>();
    prefs.set_int(keys::PlayerCoins, playerCoins);
    for (std::size_t i = 0; i < isCharacterOwned.size(); ++i)
        prefs.set_int(keys::CharacterOwned(i), isCharacterOwned[i] ? 1 : 0);
    prefs.save();
}

void CharacterShop::UpdateUI() {
    if (Label* l = coinText.get()) l->text = std::to_string(playerCoins);
    for (std::size_t i = 0; i < characters.size(); ++i)
        show(characters[i], static_cast<int>(i) == currentCharacterIndex);
    const std::size_t index = static_cast<std::size_t>(currentCharacterIndex);
    const bool owned = index < isCharacterOwned.size() && isCharacterOwned[index];
    if (owned) {
        if (Label* l = priceText.get()) l->set_enabled(false);
        show(price_, false);
        show(buyButton, false);
        show(PlayButton, true);
    } else {
        show(price_, true);
        if (Label* l = priceText.get()) {
            l->set_enabled(true);
            if (index < characterPrices.size()) l->text = "Price: " + std::to_string(characterPrices[index]);
        }
        show(buyButton, true);
        show(PlayButton, false);
    }
    // The buttons stop at both ends: with five characters, previous is off at 0 and next is off at
    // 4.
    if (Button* b = previousButton.get()) b->interactable = currentCharacterIndex != 0;
    if (Button* b = nextButton.get())
        b->interactable = currentCharacterIndex != static_cast<int>(characters.size()) - 1;
}

void CharacterShop::refresh() {
    UpdateUI();
    UpdateRewardButtons();
}

void CharacterShop::NextCharacter() {
    const int n = static_cast<int>(characters.size());
    if (n == 0) return;
    // With five characters, 4 steps to 5 % 5 = 0; the return above keeps an empty list from
    // dividing by zero.
    currentCharacterIndex = (currentCharacterIndex + 1) % n;
    refresh();
    Drav_SoundManager::play_if_present("click");
}

void CharacterShop::PreviousCharacter() {
    const int n = static_cast<int>(characters.size());
    if (n == 0) return;
    // Adding n keeps the left side non-negative: from 0 with five characters, (0 + 5 - 1) % 5 is
    // 4, whereas -1 % 5 is -1 in C++.
    currentCharacterIndex = (currentCharacterIndex + n - 1) % n;
    refresh();
    Drav_SoundManager::play_if_present("click");
}

void CharacterShop::BuyCharacter() {
    const std::size_t index = static_cast<std::size_t>(currentCharacterIndex);
    if (index >= characterPrices.size() || index >= isCharacterOwned.size()) return;
    const int price = characterPrices[index];
    // Coins equal to the price are enough: 50 coins buy the character priced 50. A refusal leaves
    // wallet and ownership as they were and swaps the models and price for the notice.
    if (playerCoins < price) {
        if (Label* l = priceText.get()) l->set_enabled(false);
        show(price_, false);
        show(notenoughcoins, true);
        show(characters_parent, false);
        return;
    }
    // The members change before SaveData because it writes them out; 120 coins less a price of 100
    // are stored as 20.
    playerCoins -= price;
    isCharacterOwned[index] = true;
    SaveData();
    refresh();
    Drav_SoundManager::play_if_present("click");
}

void CharacterShop::CloseNotEnoughCoins() {
    show(notenoughcoins, false);
    show(characters_parent, true);
    // The refusal hid the price while the character stayed unowned, so this redraw brings it back.
    UpdateUI();
}

void CharacterShop::SelectCharacterAndStartGame() {
    Drav_SoundManager::play_if_present("click");
    start_game_music();
    PrefsStore& prefs = engine().require<PrefsStore>();
    prefs.set_int(keys::SelectedCharacter, currentCharacterIndex);
    prefs.save();
    show(characters_parent, false);
    EventsManager::value_and_message_if_present("player_selection_player_no_",
                                                prefs.get_int(keys::SelectedCharacter, 0) + 1, "_select");
    start_routine(nextscene());
}

Routine CharacterShop::nextscene() {
    show(Loading, true);
    co_await wait_real_seconds(2);
    LoadNextScene();
}

void CharacterShop::LoadNextScene() {
    // With a first level index of 3, slot 2 gives build index 5.
    engine().scenes().load_scene(level_scene_build_index(stored_level_slot(engine().require<PrefsStore>())));
}

void CharacterShop::GoBack() {
    show(characters_parent, false);
    Drav_SoundManager::play_if_present("click");
    start_routine(Loading_("MainMenu"));
}

// The name is taken by value so the coroutine keeps its own copy across the wait; a reference to
// the caller's temporary would dangle.
Routine CharacterShop::Loading_(std::string scene) {
    show(Loading, true);
    co_await wait_real_seconds(6);
    engine().scenes().load_scene(scene);
}

}  // namespace cl
