#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include "platform/render/gl.h"

#include "platform/render/gl_program.h"
#include "platform/render/painter.h"
#include "platform/render/text_layout.h"
#include "platform/scene/ref.h"

namespace cl {

class Engine;
class Button;
class Image;
class Label;
class TextureCache;

// Where a world-space image (a health bar) is drawn: x, y, w, h in the pixels of a width x height viewport,
// origin top left; false when it is behind the camera.
bool world_image_rect(const Image& img, const glm::mat4& view_proj, float width, float height,
                      glm::vec4& out);

// A label's text as the latest frame drew it, in reference pixels (1080 x 1920, origin top left).
struct DrawnText {
    const Label* label = nullptr;
    glm::vec4 rect{0.0f};            // x, y, w, h of the label's rectangle
    glm::vec4 box{0.0f};             // x, y, w, h of the text itself
    bool fits = true;                // false when it overflows the rectangle even at its minimum size
    std::vector<std::string> lines;  // as wrapped, top to bottom
};

// Draws the canvases (1080 x 1920 reference pixels scaled to the viewport) and world-space images.
// Rounded panels with soft shadows, fills, buttons with a pressable lip, sliders, the joystick; label text
// is laid out to fit its rectangle (TextLayout), rendered by SDL2_ttf into a texture per label and rendered
// again only when what it shows changes.
class UiRenderer : private Painter {
public:
    UiRenderer(TextureCache& textures, std::filesystem::path fonts_dir);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // viewport in pixels; view_proj places world-space images (ignored when has_world is false);
    // focused: the button a gamepad would press, drawn with a ring
    void draw(Engine& engine, int width, int height, const glm::mat4& view_proj, bool has_world,
              const Button* focused);
    // true when an opaque flat image over the whole screen is drawn: nothing drawn before it shows
    bool hides_world(Engine& engine) const;
    // a block of text lines over the top left corner of the picture, on a dark backing (the F3 overlay)
    void draw_overlay(const std::string& text, int width, int height);
    // closes the fonts the labels so far were fitted with; a new scene opens the sizes it needs
    void release_fonts() { layout_.release_fonts(); }
    // how many label textures were rendered since start (the cache's misses)
    int text_renders() const { return text_renders_; }
    // draw calls of the latest draw() and draw_overlay()
    int draw_calls() const { return draw_calls_; }
    // every label text the latest draw() drew, in drawing order
    const std::vector<DrawnText>& drawn_texts() const { return drawn_; }

private:
    struct Rect {
        float x, y, w, h;
    };
    struct TextEntry {
        Ref<Label> label;
        std::string text;
        int px = 0, min_px = 0, wrap = 0, height = 0;
        bool bold = false, outline = false;
        std::string align;
        GLuint tex = 0, outline_tex = 0;
        int w = 0, h = 0, ow = 0, oh = 0;
        bool fits = true;
        std::vector<std::string> lines{};
        bool used = false;
    };
    void begin(int width, int height);
    void rect(Rect r, glm::vec4 color, float radius, float soft = 1.0f, int fill_method = 0,
              float fill = 1.0f, GLuint tex = 0);
    void draw_label(const Label& l, Rect r);
    void draw_world_images(Engine& engine, const glm::mat4& view_proj);
    // the lines as one texture, each line aligned (SDL_ttf's wrapped alignment); w and h: its size
    GLuint text_texture(TTF_Font* f, const std::string& lines, int align, int& w, int& h);
    // what the engine's systems paint over everything, through Painter
    glm::vec2 size() const override;
    void fill(const Painter::Rect& r, const glm::vec4& color, float radius, float soft) override;
    void text(const std::string& slot, const std::string& text, const Painter::Rect& r, float size,
              const glm::vec4& color) override;

    TextureCache& textures_;
    // prog_: rounded shapes, also partly filled or textured; round_: those of one flat colour;
    // textured_ and flat_: quads with no rounded edge
    GlProgram prog_, round_, textured_, flat_;
    const GlProgram* current_ = nullptr;  // the program in use since begin()
    void use_program(const GlProgram& p);
    // the part quad of r filled with color (times tex, laid over r, when set); opaque: written without
    // blending
    void plain_rect(Rect quad, Rect r, glm::vec4 color, GLuint tex, bool opaque);
    GLuint vao_ = 0;
    float width_ = 1, height_ = 1, scale_ = 1;
    TextLayout layout_;
    std::unordered_map<const Label*, TextEntry> texts_;
    int text_renders_ = 0;
    int draw_calls_ = 0;
    std::string overlay_text_;
    GLuint overlay_tex_ = 0;
    int overlay_w_ = 0, overlay_h_ = 0;
    std::vector<DrawnText> drawn_;
    // painted text, which belongs to no scene: one label per place it is drawn
    std::map<std::string, std::unique_ptr<Label>> painted_labels_;
};

}  // namespace cl
