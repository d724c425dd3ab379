/*
 * Gates the boot on a stored privacy key. At wake-up it either shows the prompt and stops, or
 * starts the boot_delay routine. After the prompt, the OK button stores the key and starts that
 * same routine, so a later run that finds the key skips the prompt.
 */
#include "flow/boot/goto_splash.h"

#include "analytics/events_manager.h"
#include "base/pref_keys.h"
#include "flow/boot/boot_delay.h"
#include "flow/web_links.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace cl {

void Goto_Splash::describe(Fields& f) {
    f.field("sceneName", sceneName).field("timeToLoad", timeToLoad);
    f.field("loadingScreen", loadingScreen).field("privacyScreen", privacyScreen);
    f.action("PrivacyOkButton", &Goto_Splash::PrivacyOkButton)
        .action("OpenPrivacyPolicy", &Goto_Splash::OpenPrivacyPolicy);
}

void Goto_Splash::awake() {
    // The key's presence decides, not its value.
    if (!engine().require<PrefsStore>().has_key(keys::PrivacyPolicy)) {
        // nothing moves on until the player accepts
        if (GameObject* p = privacyScreen.get()) p->set_active(true);
        return;
    }
    start_routine(boot_delay(*this, loadingScreen, timeToLoad, sceneName));
}

void Goto_Splash::PrivacyOkButton() {
    engine().require<PrefsStore>().set_int(keys::PrivacyPolicy, 1);
    if (GameObject* p = privacyScreen.get()) p->set_active(false);
    start_routine(boot_delay(*this, loadingScreen, timeToLoad, sceneName));
    EventsManager::message_if_present("privacy_ok_btn_clicked");
}

void Goto_Splash::OpenPrivacyPolicy() {
    // The addresses are loaded anew on each press, and nothing is stored, so reading the policy
    // does not count as accepting it.
    open_page_or_say_why(engine(), load_page_addresses(engine()).privacy);
}

}  // namespace cl
