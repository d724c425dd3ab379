#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace cl {

// The boot screens' wait: show the loading screen, wait real seconds, report "start_game", load the scene.
Routine boot_delay(Behaviour& host, Ref<GameObject> loadingScreen, float timeToLoad, std::string sceneName);

}  // namespace cl
