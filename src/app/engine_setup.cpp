#include "app/engine_setup.h"

#include "platform/scene/engine.h"

namespace cl {

void install_engine_systems([[maybe_unused]] Engine& engine, [[maybe_unused]] bool headless) {}

}  // namespace cl
