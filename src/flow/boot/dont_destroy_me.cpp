/*
 * Hands its object to the engine at start, so scene loads leave it alive.
 */
#include "flow/boot/dont_destroy_me.h"

#include "platform/scene/engine.h"

namespace cl {

void DontDestroyMe::start() {
    engine().dont_destroy_on_load(&game_object());
}

}  // namespace cl
