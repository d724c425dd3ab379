/*
 * Gives a test its own engine and drives it by hand. SetUp registers the behaviours, builds the
 * engine from config() and installs its systems; after that frames, run, run_until and load
 * advance it through app_frame in fixed kFrame steps. A world comes from the build list through
 * load or from JSON text through load_json, and only load also runs a frame. The data folder
 * belongs to the fixture rather than the engine, so what is stored there outlasts a restart.
 */
#include "support/engine_fixture.h"

#include "app/app_frame.h"

#include <random>

#include <nlohmann/json.hpp>
#include "build_paths.h"

namespace cl::test {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("chalkline-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overloads keep the destructor from throwing. Owner rights go back on first,
    // since a test may have taken them off the folder and removal would then fail.
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

EngineConfig EngineTest::config() {
    EngineConfig c;
    c.assets_dir = CHALKLINE_SOURCE_ASSETS;
    c.data_dir = data_.path();
    c.seed = 12345;
    c.seeded = true;
    c.headless = true;
    return c;
}

void EngineTest::SetUp() {
    register_all_behaviours();
    engine_ = std::make_unique<Engine>(config());
    install_engine_systems(*engine_, true);
}

void EngineTest::TearDown() {
    engine_.reset();
}

void EngineTest::restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(config());
    install_engine_systems(*engine_, true);
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) app_frame(*engine_, kFrame);
}

void EngineTest::run(double seconds) {
    // Rounds, because a quotient such as 0.1 / kFrame can land just under 6 and truncation would
    // lose a frame.
    frames(static_cast<int>(std::lround(seconds / kFrame)));
}

bool EngineTest::run_until(const std::function<bool()>& pred, double max_seconds) {
    const int limit = static_cast<int>(max_seconds / kFrame);
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        app_frame(*engine_, kFrame);
    }
    // One more look after the last frame, so a condition that this frame met still counts.
    return pred();
}

void EngineTest::load(const std::string& scene) {
    const int index = engine_->scenes().index_of(scene);
    ASSERT_GE(index, 0) << "no scene " << scene;
    ASSERT_TRUE(engine_->scenes().load_now(index)) << engine_->scenes().last_error();
    frames(1);
}

void EngineTest::load_json(const std::string& text) {
    // Staging comes before unloading: text that does not parse throws here, while the present
    // world is still whole.
    auto staged = stage_scene_json(*engine_, nlohmann::json::parse(text), "test scene");
    engine_->unload_scene_objects();
    engine_->adopt_staged(std::move(staged.objects), std::move(staged.roots), std::move(staged.templates));
    engine_->notify_scene_loaded();
}

}  // namespace cl::test
