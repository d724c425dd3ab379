#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/gl_program.h"
#include "platform/scene/ref.h"

typedef struct _TTF_Font TTF_Font;

namespace cl {

class Engine;
class Button;
class Label;
class TextureCache;

// Draws the canvases (1080 x 1920 reference pixels scaled to the viewport) and world-space images.
// Rounded panels with soft shadows, fills, buttons with a pressable lip, sliders, the joystick; label text
// is rendered by SDL2_ttf into a texture per label and rendered again only when what it shows changes.
class UiRenderer {
public:
    UiRenderer(TextureCache& textures, std::filesystem::path fonts_dir);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // viewport in pixels; view_proj places world-space images (ignored when has_world is false);
    // focused: the button a gamepad would press, drawn with a ring
    void draw(Engine& engine, int width, int height, const glm::mat4& view_proj, bool has_world,
              const Button* focused);
    // how many label textures were rendered since start (the cache's misses)
    int text_renders() const { return text_renders_; }

private:
    struct Rect {
        float x, y, w, h;
    };
    struct TextEntry {
        Ref<Label> label;
        std::string text;
        int px = 0, wrap = 0;
        bool bold = false, outline = false;
        std::string align;
        GLuint tex = 0, outline_tex = 0;
        int w = 0, h = 0, ow = 0, oh = 0;
        bool used = false;
    };
    void rect(Rect r, glm::vec4 color, float radius, float soft = 1.0f, int fill_method = 0, float fill = 1.0f,
              GLuint tex = 0);
    void draw_label(const Label& l, Rect r);
    void draw_world_images(Engine& engine, const glm::mat4& view_proj);
    // the ad networks' banners and full-screen ad, over everything (ui_renderer_ads.cpp)
    void draw_ads(Engine& engine);
    TTF_Font* font(bool bold, int px, int outline);
    GLuint text_texture(TTF_Font* f, const std::string& text, int wrap, int align, int& w, int& h);

    TextureCache& textures_;
    std::filesystem::path fonts_dir_;
    GlProgram prog_;
    GLuint vao_ = 0;
    float width_ = 1, height_ = 1, scale_ = 1;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    std::unordered_map<const Label*, TextEntry> texts_;
    int text_renders_ = 0;
    // text of the ads, which belong to no scene: one label per place it is drawn
    std::map<std::string, std::unique_ptr<Label>> ad_labels_;
    void ad_text(const std::string& slot, const std::string& text, Rect r, float size, glm::vec4 color);
    bool ttf_ready_ = false;
};

}  // namespace cl
