#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture_cache.h"
#include "platform/render/ui_renderer.h"
#include "platform/render/world_renderer.h"

namespace cl {

class Engine;
class Button;

// A rectangle of the window's drawable, in pixels, origin bottom left (as OpenGL counts).
struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;
};

// The whole picture of one frame: world, world-space images, canvases. Needs a current GL 3.3 context.
class Renderer {
public:
    explicit Renderer(const std::filesystem::path& assets_dir);
    // clears the drawable (letterbox bars) and draws the engine's world and UI into the viewport
    void render(Engine& engine, const Viewport& vp, int drawable_w, int drawable_h,
                const Button* focused = nullptr);
    // text drawn over the picture's top left corner every frame until cleared (an empty text)
    void set_overlay(std::string text) { overlay_ = std::move(text); }
    // draw calls of the latest frame, world and UI
    int draw_calls() const { return world_->draw_calls() + ui_->draw_calls(); }
    // the viewport's pixels, top row first, RGBA
    std::vector<unsigned char> read_pixels(const Viewport& vp) const;
    // writes the viewport as PNG; false when the file cannot be written
    bool save_png(const std::filesystem::path& file, const Viewport& vp) const;

    WorldRenderer& world() { return *world_; }
    UiRenderer& ui() { return *ui_; }

private:
    TextureCache textures_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    std::string overlay_;
    unsigned loads_seen_ = 0;  // scene loads of the engine when the fonts were last let go
};

}  // namespace cl
