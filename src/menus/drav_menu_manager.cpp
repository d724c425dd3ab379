#include "menus/drav_menu_manager.h"

#include "ads/ad_calls.h"
#include "analytics/events_manager.h"
#include "analytics/remote_config_calls.h"
#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "core/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"
#include "platform/services/web_pages.h"
#include "platform/settings/settings.h"

namespace cl {

void Drav_MenuManager::describe(Fields& f) {
    f.field("loadingScreen", loadingScreen);
    f.action("MenuPlayButton", &Drav_MenuManager::MenuPlayButton)
        .action("Exit", &Drav_MenuManager::Exit)
        .action("ExitPanelClickEvent", &Drav_MenuManager::ExitPanelClickEvent)
        .action("ExitPanelNoClickEvent", &Drav_MenuManager::ExitPanelNoClickEvent)
        .action("ToggleMusicOff", &Drav_MenuManager::ToggleMusicOff)
        .action("ToggleMusicOn", &Drav_MenuManager::ToggleMusicOn)
        .action("ToggleSoundOff", &Drav_MenuManager::ToggleSoundOff)
        .action("ToggleSoundOn", &Drav_MenuManager::ToggleSoundOn)
        .action("PlayClickSound", &Drav_MenuManager::PlayClickSound)
        .action("MoreGames", &Drav_MenuManager::MoreGames)
        .action("PrivacyPolicy", &Drav_MenuManager::PrivacyPolicy)
        .action("RateUs", &Drav_MenuManager::RateUs);
}

void Drav_MenuManager::awake() {
    claim_instance_if_none(Instance, this);
    load_page_addresses();
}

void Drav_MenuManager::load_page_addresses() {
    try {
        const GameSettings s = Settings::load(engine().config().assets_dir, Settings::default_config_dir());
        developer_page_ = s.developer_page_url;
        privacy_page_ = s.privacy_page_url;
        store_page_ = s.store_page_url;
    } catch (const SettingsError& e) {
        log::error(std::string("Menu links are off: ") + e.what());
    }
}

void Drav_MenuManager::start() {
    LevelSounds::if_present([](LevelSounds& m) { m.PlayMainMenuAudio(); });
    ad_show_menu_banners();
    EventsManager::message_if_present("main_menu_enter");
    fetch_remote_config();
}

void Drav_MenuManager::MenuPlayButton() {
    if (remote_switch("drav_menu_play_btn")) ad_show_interstitial();
    Drav_SoundManager::play_if_present("click");
    EventsManager::message_if_present("main_menu_play_btn_clicked");
    start_routine(Loading_("CharacterSelection"));
}

Routine Drav_MenuManager::Loading_(std::string scene) {
    if (GameObject* l = loadingScreen.get()) l->set_active(true);
    co_await wait_real_seconds(2);
    engine().scenes().load_scene(scene);
}

void Drav_MenuManager::ExitPanelClickEvent() { EventsManager::message_if_present("exit_btn_clicked"); }
void Drav_MenuManager::ExitPanelNoClickEvent() { EventsManager::message_if_present("no_exit_btn_clicked"); }

void Drav_MenuManager::Exit() {
    EventsManager::message_if_present("yes_exit_btn_clicked");
    engine().quit();
}

void Drav_MenuManager::ToggleMusicOff() { engine().require<PrefsStore>().set_int(keys::Music, 0); }
void Drav_MenuManager::ToggleMusicOn() { engine().require<PrefsStore>().set_int(keys::Music, 1); }
void Drav_MenuManager::ToggleSoundOff() { engine().require<PrefsStore>().set_int(keys::Sound, 0); }
void Drav_MenuManager::ToggleSoundOn() { engine().require<PrefsStore>().set_int(keys::Sound, 1); }

void Drav_MenuManager::PlayClickSound() { Drav_SoundManager::play_if_present("click"); }

// an address that is not http or https is refused (and logged) by the opener
void Drav_MenuManager::OpenURL(const std::string& URL) { open_web_page(URL); }

void Drav_MenuManager::MoreGames() {
    Drav_SoundManager::play_if_present("click");
    OpenURL(developer_page_);
}

void Drav_MenuManager::PrivacyPolicy() {
    Drav_SoundManager::play_if_present("click");
    OpenURL(privacy_page_);
}

void Drav_MenuManager::RateUs() {
    Drav_SoundManager::play_if_present("click");
    OpenURL(store_page_);
}

}  // namespace cl
