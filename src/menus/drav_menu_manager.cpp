/*
 * Handles the main menu's buttons and its opening steps. awake claims the shared instance and
 * copies the page addresses into members, and start sets off the menu music, the banners, an event
 * and the remote config fetch. Play goes through a routine that shows the loading screen before
 * changing scene. The four music and sound toggles share set_switch, and the three page buttons
 * share OpenURL.
 */
#include "menus/drav_menu_manager.h"

#include "analytics/events_manager.h"
#include "analytics/remote_config_calls.h"
#include "audio/drav_sound_manager.h"
#include "audio/level_sounds.h"
#include "base/ad_calls.h"
#include "base/pref_keys.h"
#include "flow/web_links.h"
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
    // The cl:: prefix is needed: inside the class the plain name finds this member, which takes no
    // arguments and hides the free function.
    const PageAddresses pages = cl::load_page_addresses(engine());
    developer_page_ = pages.developer;
    privacy_page_ = pages.privacy;
    store_page_ = pages.store;
}

void Drav_MenuManager::start() {
    LevelSounds::if_present([](LevelSounds& m) { m.PlayMainMenuAudio(); });
    ad_show_menu_banners(engine());
    EventsManager::message_if_present("main_menu_enter");
    fetch_remote_config();
}

void Drav_MenuManager::MenuPlayButton() {
    // The ad call depends on a remote switch; the click, the event and the scene change follow
    // either way.
    if (remote_switch("drav_menu_play_btn")) ad_show_interstitial(engine());
    Drav_SoundManager::play_if_present("click");
    EventsManager::message_if_present("main_menu_play_btn_clicked");
    start_routine(Loading_("CharacterSelection"));
}

// The scene name is copied into the coroutine, so it is still valid after the two-second wait.
Routine Drav_MenuManager::Loading_(std::string scene) {
    if (GameObject* l = loadingScreen.get()) l->set_active(true);
    co_await wait_real_seconds(2);
    engine().scenes().load_scene(scene);
}

// Only reports the press; nothing is shown or hidden here.
void Drav_MenuManager::ExitPanelClickEvent() {
    EventsManager::message_if_present("exit_btn_clicked");
}
void Drav_MenuManager::ExitPanelNoClickEvent() {
    EventsManager::message_if_present("no_exit_btn_clicked");
}

void Drav_MenuManager::Exit() {
    // The event is sent before quit is asked for.
    EventsManager::message_if_present("yes_exit_btn_clicked");
    engine().quit();
}

// each switch takes effect at once and clicks (heard only while sound is on)
void Drav_MenuManager::set_switch(const char* key, int value) {
    // The new value is stored before the two refresh calls, which are not handed it. Both run
    // whichever key changed, so the music toggles also reapply the sound switch.
    engine().require<PrefsStore>().set_int(key, value);
    LevelSounds::if_present([](LevelSounds& m) { m.LoadVolume(); });
    Drav_SoundManager::apply_sound_switch_if_present();
    Drav_SoundManager::play_if_present("click");
}

void Drav_MenuManager::ToggleMusicOff() {
    set_switch(keys::Music, 0);
}
void Drav_MenuManager::ToggleMusicOn() {
    set_switch(keys::Music, 1);
}
void Drav_MenuManager::ToggleSoundOff() {
    set_switch(keys::Sound, 0);
}
void Drav_MenuManager::ToggleSoundOn() {
    set_switch(keys::Sound, 1);
}

void Drav_MenuManager::PlayClickSound() {
    Drav_SoundManager::play_if_present("click");
}

// an address that is not http or https is refused (and logged) by the opener
void Drav_MenuManager::OpenURL(const std::string& URL) {
    open_page_or_say_why(engine(), URL);
}

void Drav_MenuManager::MoreGames() {
    // The click is requested before the page is opened; the other two page buttons keep the same
    // order.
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
