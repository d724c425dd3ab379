/*
 * Runs the boot wait as a coroutine. The scene name is taken by value, so it is still there when
 * the routine resumes after the wait.
 */
#include "flow/boot/boot_delay.h"

#include "analytics/events_manager.h"
#include "platform/scene/engine.h"

namespace cl {

Routine boot_delay(Behaviour& host, Ref<GameObject> loadingScreen, float timeToLoad, std::string sceneName) {
    Engine& engine = host.engine();
    if (GameObject* l = loadingScreen.get()) l->set_active(true);
    co_await wait_real_seconds(timeToLoad);
    EventsManager::message_if_present("start_game");
    engine.scenes().load_scene(sceneName);
}

}  // namespace cl
