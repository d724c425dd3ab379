#include "core/boot/goto_main_menu.h"

#include "core/boot/boot_delay.h"
#include "platform/scene/fields.h"

namespace cl {

void Goto_MainMenu::describe(Fields& f) {
    f.field("sceneName", sceneName).field("timeToLoad", timeToLoad).field("loadingScreen", loadingScreen);
}

void Goto_MainMenu::awake() {
    // the app-open ad goes here once the ad service exists in the build
    start_routine(boot_delay(*this, loadingScreen, timeToLoad, sceneName));
}

}  // namespace cl
