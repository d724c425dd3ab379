#include <string>

#include "analytics/remote_config_calls.h"
#include "base/ad_calls.h"
#include "base/pref_keys.h"
#include "flow/player_dressing.h"
#include "flow/ui_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/time/time.h"
#include "platform/ui/label.h"

namespace cl {

namespace {

constexpr int kLevelCoins = 50;

// Lives in the award routine's frame: when the routine ends before its last step (scene change, host
// destroyed or hidden, the run ends) it pays what the count-up has not yet paid, so a won level is
// always worth its whole 50 coins.
struct UnpaidCoins {
    PrefsStore& prefs;
    Ref<Label> label;
    int unpaid = kLevelCoins;
    ~UnpaidCoins() {
        if (unpaid <= 0) return;
        const int wallet = prefs.get_int(keys::PlayerCoins, 0) + unpaid;
        prefs.set_int(keys::PlayerCoins, wallet);
        prefs.save();
        if (label) label->text = std::to_string(wallet);
    }
};

}  // namespace

Routine UiManager::Levelcoins() {
    // this routine runs on another behaviour: it touches the HUD only while the HUD is alive
    Ref<UiManager> self(this);
    PrefsStore& prefs = engine().require<PrefsStore>();
    UnpaidCoins unpaid{prefs, Coins_text};
    co_await wait_real_seconds(1);
    if (!self) co_return;
    coins = prefs.get_int(keys::PlayerCoins, 0);
    targetCoins = coins + kLevelCoins;
    increment = 1;
    delay = 0.06f;
    while (coins < targetCoins) {
        coins += increment;
        unpaid.unpaid -= increment;
        prefs.set_int(keys::PlayerCoins, coins);
        // committed as shown: a kill mid-count keeps what the label said
        prefs.save();
        if (Coins_text) Coins_text->text = std::to_string(coins);
        co_await wait_real_seconds(delay);
        if (!self) co_return;
    }
    prefs.set_int(keys::PlayerCoins, targetCoins);
    unpaid.unpaid = 0;
    prefs.save();
    if (Coins_text) Coins_text->text = std::to_string(targetCoins);
}

void UiManager::Check_RC() {
    if (remote_switch("rewarded_panel_show")) {
        show(reward_panel, true);
        return;
    }
    ad_start_reward_loading(engine());
}

void UiManager::RewardPanel_Yes() {
    Time::set_time_scale(1.0f);
    show(reward_panel, false);
    ad_start_reward_loading(engine());
}

void UiManager::Rewardpanel_No() {
    Time::set_time_scale(1.0f);
    show(reward_panel, false);
}

void UiManager::Rewardbutton_Yes() {
    Time::set_time_scale(1.0f);
    Wingamereward = true;
    ad_show_rewarded_ads(engine());
}

void UiManager::pick_random_character() {
    PrefsStore& p = engine().require<PrefsStore>();
    const int current = p.get_int(keys::SelectedCharacter, 0);
    int drawn = engine().random().range(0, 5);
    while (drawn == current) drawn = engine().random().range(0, 5);
    p.set_int(keys::SelectedCharacter, drawn);
    p.save();
    if (auto* dress = engine().find_object_of_type<PlayerDressing>(true)) dress->RandomPlayer();
}

void UiManager::Givereward() {
    ingamereward = false;
    pick_random_character();
}

void UiManager::Givereward1() {
    Wingamereward = false;
    pick_random_character();
    nextlvl();
}

}  // namespace cl
