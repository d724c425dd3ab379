#include "fuzz_support.h"

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"
#include "platform/log/log.h"

namespace cl::fuzz {

std::string assets_dir() {
    return CHALKLINE_SOURCE_ASSETS;
}

std::unique_ptr<Engine> make_engine() {
    register_all_behaviours();
    EngineConfig c;
    c.assets_dir = assets_dir();
    c.seed = 1;
    c.seeded = true;
    c.headless = true;
    auto e = std::make_unique<Engine>(c);
    install_engine_systems(*e, true);
    return e;
}

}  // namespace cl::fuzz
