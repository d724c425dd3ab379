#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/behaviour_registry.h"
#include "app/engine_setup.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"

namespace cl::test {

// A temporary folder that is removed with the fixture.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh engine per test: fixed 1/60 s frames, seeded generator, temporary data folder, the real assets.
class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    void SetUp() override;
    void TearDown() override;
    // recreates the engine, keeping the data folder (a second start of the game)
    void restart();

    Engine& engine() { return *engine_; }
    void frames(int n);
    void run(double seconds);
    // runs frames until pred holds; false after max_seconds of game frames
    bool run_until(const std::function<bool()>& pred, double max_seconds = 60.0);
    // loads a scene of the build list now and runs its first frame
    void load(const std::string& scene);
    // builds a scene from JSON text and makes it the world now
    void load_json(const std::string& json_text);

    virtual EngineConfig config();
    TempDir data_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace cl::test
