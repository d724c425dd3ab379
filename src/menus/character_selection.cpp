/*
 * Extends the shared shop with characters unlocked by rewarded ads, a held music track and a
 * configurable level offset. The base class drives it: its start calls first_frame_music and
 * UpdateRewardButtons, its paging and purchases redraw the reward buttons, and its game start
 * calls start_game_music. Ownership lives in the base's isCharacterOwned, which RewardedPlayer
 * changes and then saves through SaveData.
 */
#include "menus/character_selection.h"

#include "audio/level_sounds.h"
#include "base/ad_calls.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/static_instance.h"
#include "platform/ui/button.h"

namespace cl {

void CharacterSelection::describe(Fields& f) {
    CharacterShop::describe(f);
    f.field("rewardButtons", rewardButtons).field("firstlevelScene_index", firstlevelScene_index);
    f.action("ShowRewardAD", &CharacterSelection::ShowRewardAD);
}

void CharacterSelection::awake() {
    claim_instance_if_none(instance, this);
    // the level flow reads it after the shop's scene is gone
    remember_first_level_scene_index(engine(), firstlevelScene_index);
}

void CharacterSelection::first_frame_music() {
    // the shop itself is silent: its track is loaded and held for the walk to the level
    LevelSounds::if_present([](LevelSounds& m) { m.PlayCharacterSelectionAudio(); });
    LevelSounds::if_present([](LevelSounds& m) { m.StopAudio(); });
}

void CharacterSelection::start_game_music() {
    LevelSounds::if_present([](LevelSounds& m) { m.ResumeAudio(); });
}

void CharacterSelection::UpdateRewardButtons() {
    for (auto& b : rewardButtons)
        if (Button* button = b.get()) button->game_object().set_active(false);
    // A negative index becomes a huge size_t here and fails both bounds checks, so no reward
    // button is shown for it.
    const std::size_t index = static_cast<std::size_t>(currentCharacterIndex);
    const bool owned = index < isCharacterOwned.size() && isCharacterOwned[index];
    if (!owned && index < rewardButtons.size())
        if (Button* button = rewardButtons[index].get()) button->game_object().set_active(true);
}

void CharacterSelection::ShowRewardAD(int i) {
    ad_show_rewarded_ads(engine());
    PrefsStore& prefs = engine().require<PrefsStore>();
    prefs.set_int(keys::rewardedplayerNO, i);
    prefs.save();
}

void CharacterSelection::RewardedPlayer(int characterIndex) {
    if (characterIndex < 0 || characterIndex >= 5) return;
    // LoadData sizes the list by characterPrices, so with three prices an index of 4 passes the
    // check above and stops here.
    if (static_cast<std::size_t>(characterIndex) >= isCharacterOwned.size()) return;
    isCharacterOwned[static_cast<std::size_t>(characterIndex)] = true;
    SaveData();
    UpdateUI();
    UpdateRewardButtons();
}

}  // namespace cl
