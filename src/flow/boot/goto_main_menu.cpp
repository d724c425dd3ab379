/*
 * Calls for the ad first, then starts the wait; no result of the ad call is looked at, so the boot
 * goes on either way.
 */
#include "flow/boot/goto_main_menu.h"

#include "base/ad_calls.h"
#include "flow/boot/boot_delay.h"
#include "platform/scene/fields.h"

namespace cl {

void Goto_MainMenu::describe(Fields& f) {
    f.field("sceneName", sceneName).field("timeToLoad", timeToLoad).field("loadingScreen", loadingScreen);
}

void Goto_MainMenu::awake() {
    ad_show_app_open(engine());
    start_routine(boot_delay(*this, loadingScreen, timeToLoad, sceneName));
}

}  // namespace cl
