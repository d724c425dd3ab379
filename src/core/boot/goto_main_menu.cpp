/*
 * Asks for the app-open ad as the object wakes, then starts the boot_delay routine with the values
 * held in its fields.
 */
#include "core/boot/goto_main_menu.h"

#include "core/boot/boot_delay.h"
#include "menus/service_calls.h"
#include "platform/scene/fields.h"

namespace cl {

void Goto_MainMenu::describe(Fields& f) {
    f.field("sceneName", sceneName).field("timeToLoad", timeToLoad).field("loadingScreen", loadingScreen);
}

void Goto_MainMenu::awake() {
    show_app_open();
    start_routine(boot_delay(*this, loadingScreen, timeToLoad, sceneName));
}

}  // namespace cl
