// Which textures keep the world's alpha test: only those with pixels it would cut away.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/render/texture_cache.h"
#include "platform/window/window.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

TEST(TextureCacheTest, OnlyTexturesWithClearPixelsCountAsHoled) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(WindowOptions{});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen GL here: " << e.what();
    }
    TempDir dir;
    // 2 x 2 pictures, each with its smallest alpha in the last pixel
    struct Case {
        const char* name;
        unsigned char alpha;
        bool holed;
    };
    const Case files[] = {{"solid", 255, false}, {"faint", 6, false}, {"cut", 5, true}, {"clear", 0, true}};
    for (const Case& c : files) {
        std::vector<unsigned char> px(16, 200);
        for (int i = 0; i < 3; ++i) px[i * 4 + 3] = 255;
        px[15] = c.alpha;
        ASSERT_TRUE(
            stbi_write_png((dir.path() / (std::string(c.name) + ".png")).c_str(), 2, 2, 4, px.data(), 8));
    }
    TextureCache cache(dir.path());
    for (const Case& c : files) EXPECT_EQ(cache.has_holes(cache.get(c.name)), c.holed) << c.name;
    // the built-ins: chalk lines are a stripe on clear ground
    EXPECT_TRUE(cache.has_holes(cache.get("chalk_lines")));
    for (const char* solid : {"white", "sand", "checker"})
        EXPECT_FALSE(cache.has_holes(cache.get(solid))) << solid;
}

}  // namespace
}  // namespace cl::test
