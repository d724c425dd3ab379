/*
 * Starts a routine that waits two seconds and then loads the next scene by name.
 */
#include "flow/boot/goto_next_scene.h"

#include "platform/scene/engine.h"

namespace cl {

void Goto_Next_Scene::start() {
    start_routine(Delay());
}

Routine Goto_Next_Scene::Delay() {
    co_await wait_seconds(2);
    engine().scenes().load_scene("Ads Initializtion");
}

}  // namespace cl
