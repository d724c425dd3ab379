#pragma once
#include <cstdlib>
#include <exception>
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "support/engine_fixture.h"

namespace cl::test {

// An engine with an offscreen window and its renderer; skips where this machine has no offscreen GL.
class DrawingEngineTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineTest::SetUp();
        try {
            window_ = std::make_unique<Window>(WindowOptions{});
            renderer_ = std::make_unique<Renderer>(engine().config().assets_dir);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no offscreen GL here: " << e.what();
        }
    }
    // one frame of the engine's scene at the window's size
    void render() {
        const glm::ivec2 d = window_->drawable_size();
        renderer_->render(engine(), window_->viewport(), d.x, d.y);
    }
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace cl::test
