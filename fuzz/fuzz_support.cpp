/*
 * Gives the fuzz targets their asset folders and a headless engine with a fixed seed, so a failing
 * input can be replayed with the same random numbers.
 */
#include "fuzz_support.h"

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "build_paths.h"

namespace cl::fuzz {

std::string assets_dir() {
    return CHALKLINE_SOURCE_ASSETS;
}

std::string fixture_assets_dir() {
    // Relies on the tests folder sitting beside the assets folder.
    return std::string(CHALKLINE_SOURCE_ASSETS) + "/../tests/fixtures";
}

std::unique_ptr<Engine> make_engine(const std::string& assets) {
    register_all_behaviours();
    EngineConfig c;
    c.assets_dir = assets;
    c.seed = 1;
    c.seeded = true;
    c.headless = true;
    auto e = std::make_unique<Engine>(c);
    install_engine_systems(*e, true);
    return e;
}

}  // namespace cl::fuzz
