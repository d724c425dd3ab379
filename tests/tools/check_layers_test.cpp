// The layer check: each source file may include its own layer and those below it
// (engine < the game's ranked folders < program), however the include is spelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl::test {
namespace {

namespace fs = std::filesystem;

// The checker's exit code and its printed lines; -1 stands until a run has filled it in.
struct Outcome {
    int code = -1;
    std::string output;
};

// A small source tree with one header in each layer, checked with the game's own layer table.
class LayerCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // These headers give the includes in the cases real files to resolve to, at least one in
        // each layer.
        for (const char* header :
             {"platform/scene/engine.h", "platform/time/clock.h", "base/pref_keys.h", "flow/ui_manager.h",
              "menus/coins_manager.h", "levels/red_light/doll.h", "app/game_main.h"})
            add(header, "#pragma once\n");
    }
    // Creates missing folders and replaces a file already there. The path is relative to src, so
    // "../" places a file outside the checked tree.
    void add(const std::string& rel, const std::string& text) {
        const fs::path path = src() / rel;
        fs::create_directories(path.parent_path());
        write_file(path, text);
    }
    fs::path src() const { return dir_.path() / "src"; }
    // Runs the real script on the temporary tree. The --layer arguments go from the lowest layer
    // to the highest, and one layer may span several folders, as flow does with analytics. The
    // --header argument assigns build_paths.h, which is not in the tree, to the app layer.
    Outcome check() {
        const std::string script =
            (fs::path(CHALKLINE_SOURCE_ASSETS) / ".." / "tools" / "check_layers.py").string();
        ChildProcess child({script, src().string(), "--layer", "platform=platform", "--layer", "base=base",
                            "--layer", "flow=flow,analytics", "--layer", "menus=menus", "--layer",
                            "levels=levels", "--layer", "app=app", "--header", "build_paths.h=app"});
        // A failed start is recorded as its own failure, apart from whatever exit code comes back.
        EXPECT_TRUE(child.started());
        std::vector<std::string> lines;
        Outcome out;
        out.code = child.finish(&lines);
        for (const auto& l : lines) out.output += l + "\n";
        return out;
    }

    TempDir dir_;
};

// One include line placed in one file, and whether the layer rules permit it.
struct IncludeCase {
    const char* file;
    const char* include;
    bool allowed;
};

TEST_F(LayerCheck, EachLayerSeesOnlyItselfAndTheLayersBelow) {
    const IncludeCase cases[] = {
        {"platform/scene/object.cpp", "#include \"platform/time/clock.h\"", true},
        {"platform/scene/object.cpp", "#include \"engine.h\"", true},
        {"platform/scene/object.cpp", "#include <glm/glm.hpp>", true},
        {"platform/scene/object.cpp", "#include \"flow/ui_manager.h\"", false},
        {"platform/scene/object.cpp", "#include <flow/ui_manager.h>", false},
        {"platform/scene/object.cpp", "#include \"../../flow/ui_manager.h\"", false},
        {"platform/scene/object.cpp", "#include \"app/game_main.h\"", false},
        {"platform/scene/object.cpp", "// #include \"flow/ui_manager.h\"", true},
        // a header no source file includes is checked all the same
        {"platform/time/timer.h", "  #  include \"menus/coins_manager.h\"", false},
        {"flow/ui_manager.cpp", "#include \"platform/scene/engine.h\"", true},
        // the game's folders in one direction: the flow sees the base, never the menus above it
        {"flow/ui_manager.cpp", "#include \"base/pref_keys.h\"", true},
        {"flow/ui_manager.cpp", "#include \"menus/coins_manager.h\"", false},
        {"base/pref_keys.cpp", "#include \"flow/ui_manager.h\"", false},
        {"menus/coins_manager.cpp", "#include \"flow/ui_manager.h\"", true},
        {"levels/red_light/doll.cpp", "#include \"levels/red_light/doll.h\"", true},
        {"levels/red_light/doll.cpp", "#include \"app/game_main.h\"", false},
        {"levels/red_light/doll.cpp", "#include \"../../app/game_main.h\"", false},
        {"levels/red_light/doll.cpp", "#include \"build_paths.h\"", false},
        {"app/game_main.cpp", "#include \"flow/ui_manager.h\"", true},
        {"app/game_main.cpp", "#include \"build_paths.h\"", true},
        {"app/game_main.cpp", "#include \"../../outside.h\"", false},
    };
    // Sits beside src, where "../../outside.h" from src/app leads. The header therefore exists,
    // and the case that includes it is refused for leaving the tree, not for a missing file.
    add("../outside.h", "#pragma once\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.include);
        add(c.file, std::string("// first line\n") + c.include + "\n");
        const Outcome out = check();
        if (c.allowed) {
            EXPECT_EQ(out.code, 0) << out.output;
        } else {
            EXPECT_EQ(out.code, 1) << out.output;
            // the offence names the file and the line
            EXPECT_NE(out.output.find("src/" + std::string(c.file) + ":2:"), std::string::npos) << out.output;
        }
        // Removed so that one case's offence cannot fail the next. A case must therefore not use
        // the name of a header made in SetUp, or later cases would lose it.
        fs::remove(src() / c.file);
    }
}

TEST_F(LayerCheck, ReportsEveryOffenceAndAFolderOfNoLayer) {
    add("platform/scene/object.cpp", "#include \"flow/ui_manager.h\"\n#include \"app/game_main.h\"\n");
    // This file includes nothing, so the complaint has to come from its folder being missing from
    // the layer table.
    add("tools/gen.cpp", "int main() {}\n");
    const Outcome out = check();
    EXPECT_EQ(out.code, 1);
    for (const char* expected : {"src/platform/scene/object.cpp:1:", "src/platform/scene/object.cpp:2:",
                                 "src/tools: belongs to no layer"})
        EXPECT_NE(out.output.find(expected), std::string::npos) << expected << "\n" << out.output;
}

}  // namespace
}  // namespace cl::test
