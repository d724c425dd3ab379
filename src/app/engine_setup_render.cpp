#include "app/engine_setup.h"

#include "platform/scene/engine.h"
#include "platform/services/haptics.h"

namespace cl {

// The haptics service exists headless too, where it only records the pulses.
void install_render_systems(Engine& engine, bool) {
    engine.add_system<Haptics>();
}

}  // namespace cl
