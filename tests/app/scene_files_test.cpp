#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "platform/scene/scene_loader.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

using SceneFiles = EngineTest;

// Every scene file must build: known types, fields, references and button bindings.
TEST_F(SceneFiles, EveryFileInTheScenesFolderValidates) {
    const std::filesystem::path dir = std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "scenes";
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json" && e.path().filename() != "build.json") files.push_back(e.path());
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        try {
            validate_scene_file(engine(), f);
        } catch (const SceneError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Each scene of the build list exists as a file.
TEST_F(SceneFiles, EveryBuildListSceneHasAFile) {
    for (int i = 0; i < static_cast<int>(engine().scenes().build_list().size()); ++i)
        EXPECT_TRUE(std::filesystem::exists(engine().scenes().scene_path(i)))
            << engine().scenes().build_list()[i];
}

}  // namespace
}  // namespace cl::test
