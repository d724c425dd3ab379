/*
 * Draws the 2D layer of a frame: images placed in the world, then the UI objects in draw order,
 * then what the engine's systems paint through the Painter calls. begin() sets the size, scale and
 * blend state that the drawing methods rely on, so it has to run first. UI coordinates are units
 * of a 1080 wide reference screen and become real pixels through scale_. Shapes and text go
 * through rect(), which picks the cheapest program that gives the right picture. Label textures
 * are kept between frames and deleted after a frame that did not draw them.
 */
#include "platform/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/log/log.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace cl {

namespace {
// There is no vertex buffer: gl_VertexID 0 to 3 gives the corners of a triangle strip. The y axis
// is flipped here because clip space points up. v_pos hands the pixel position on, from which the
// fragment shaders get texture coordinates and edge distance.
const char* kUiVs = R"(#version 330 core
uniform vec4 u_quad;   // x, y, w, h in pixels, top-left origin
uniform vec2 u_view;
out vec2 v_pos;
void main() {
    vec2 c = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 1.0 : 0.0, gl_VertexID >= 2 ? 1.0 : 0.0);
    v_pos = u_quad.xy + c * u_quad.zw;
    gl_Position = vec4(v_pos.x / u_view.x * 2.0 - 1.0, 1.0 - v_pos.y / u_view.y * 2.0, 0.0, 1.0);
})";
// rounded, soft-edged shapes; with FILL_OR_TEXTURE also partly filled or textured ones
const char* kUiRoundFs = R"(
in vec2 v_pos;
uniform vec4 u_rect, u_color;
uniform float u_radius, u_soft;
#ifdef FILL_OR_TEXTURE
uniform float u_fill;
uniform int u_fill_method, u_textured;
uniform sampler2D u_tex;
#endif
out vec4 o_color;
void main() {
    vec2 half_size = u_rect.zw * 0.5;
    vec2 q = abs(v_pos - (u_rect.xy + half_size)) - half_size + vec2(u_radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
    float a = 1.0 - smoothstep(-u_soft * 0.5, u_soft * 0.5, d);
    vec4 c = u_color;
#ifdef FILL_OR_TEXTURE
    vec2 uv = (v_pos - u_rect.xy) / u_rect.zw;
    if (u_fill_method == 1 && uv.x > u_fill) discard;
    if (u_fill_method == 2 && 1.0 - uv.y > u_fill) discard;
    if (u_fill_method == 3) {
        vec2 r = uv - vec2(0.5);
        float ang = atan(r.x, -r.y) / 6.2831853;
        if (ang < 0.0) ang += 1.0;
        if (ang > u_fill) discard;
    }
    if (u_textured == 1) c *= texture(u_tex, uv);
#endif
    o_color = vec4(c.rgb, c.a * a);
})";

// text, sprites and full-screen fills: no rounded edge to shade, so none of the distance sums per pixel; a
// flat colour gets a program of its own so that it fetches nothing
const char* kUiTexturedFs = R"(#version 330 core
in vec2 v_pos;
uniform vec4 u_rect, u_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = u_color * texture(u_tex, (v_pos - u_rect.xy) / u_rect.zw);
})";
const char* kUiFlatFs = R"(#version 330 core
uniform vec4 u_color;
out vec4 o_color;
void main() {
    o_color = u_color;
})";

// The codes must match the u_fill_method tests in kUiRoundFs; any other text gives 0, which cuts
// nothing.
int fill_code(const std::string& m) {
    if (m == "horizontal") return 1;
    // Fills from the bottom up, as the shader compares 1 - uv.y.
    if (m == "vertical") return 2;
    // Runs clockwise from the top: a fill of 0.25 leaves the upper right quarter.
    if (m == "radial") return 3;
    return 0;
}
glm::vec4 darker(glm::vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// a rectangle at x, y of w x h reaching past every edge of a w_all x h_all area
bool covers(float x, float y, float w, float h, float w_all, float h_all) {
    return x <= 0.0f && y <= 0.0f && x + w >= w_all && y + h >= h_all;
}
}  // namespace

// prog_ and round_ share one source, compiled with and without FILL_OR_TEXTURE. Its version line
// is added here, since #version has to stand before the #define.
UiRenderer::UiRenderer(TextureCache& textures, std::filesystem::path fonts_dir)
    : textures_(textures),
      prog_(kUiVs, (std::string("#version 330 core\n#define FILL_OR_TEXTURE\n") + kUiRoundFs).c_str()),
      round_(kUiVs, (std::string("#version 330 core\n") + kUiRoundFs).c_str()),
      textured_(kUiVs, kUiTexturedFs),
      flat_(kUiVs, kUiFlatFs),
      layout_(std::move(fonts_dir)) {
    // Stays without attributes, but a core profile context draws nothing unless a vertex array is
    // bound.
    glGenVertexArrays(1, &vao_);
}

UiRenderer::~UiRenderer() {
    for (auto& [k, e] : texts_) {
        glDeleteTextures(1, &e.tex);
        // GL ignores the deletion of texture 0, so labels without an outline need no test.
        glDeleteTextures(1, &e.outline_tex);
    }
    glDeleteTextures(1, &overlay_tex_);
    glDeleteVertexArrays(1, &vao_);
}

// Draws a rectangle given in real pixels from the top left. It ends in one of three ways: a plain
// quad, one quad with the rounded shader, or a shaded frame around a plain inside. It reads width_
// and height_, so begin() must have run for this viewport.
void UiRenderer::rect(Rect r, glm::vec4 color, float radius, float soft, int fill_method, float fill,
                      GLuint tex) {
    if (color.a <= 0.0f || r.w <= 0 || r.h <= 0) return;
    const bool whole = covers(r.x, r.y, r.w, r.h, width_, height_);
    // inside the rectangle the rounded shader gives full coverage too: only its edge differs, and a
    // rectangle without soft edge or one past the screen's edges shows none
    if (fill_method == 0 && radius <= 0.0f && (soft <= 0.0f || whole)) {
        plain_rect(r, r, color, tex, whole && !tex && color.a >= 1.0f);
        return;
    }
    // Callers may pass a radius that is far too large to get a circle or a pill: a 40 x 40 square
    // with radius 40 is cut to 20 and becomes a circle.
    radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
    const float m = soft + 1.0f;
    // The fade reaches half of soft beyond the rectangle, so the quad is grown by more than that;
    // drawn at its bare size, the outer half of the edge would be cut off.
    const Rect quad{r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m};
    const GlProgram& p = fill_method == 0 && !tex ? round_ : prog_;
    use_program(p);
    glUniform4f(p.uniform("u_rect"), r.x, r.y, r.w, r.h);
    glUniform4f(p.uniform("u_color"), color.r, color.g, color.b, color.a);
    glUniform1f(p.uniform("u_radius"), radius);
    glUniform1f(p.uniform("u_soft"), soft);
    if (&p == &prog_) {
        glUniform1f(p.uniform("u_fill"), fill);
        glUniform1i(p.uniform("u_fill_method"), fill_method);
        glUniform1i(p.uniform("u_textured"), tex ? 1 : 0);
        if (tex) glBindTexture(GL_TEXTURE_2D, tex);
    }
    const GLint at = p.uniform("u_quad");
    const auto draw = [&](Rect q) {
        // With radius 0 the cuts e and k coincide, which leaves the corner pieces without width;
        // they are skipped here.
        if (q.w <= 0.0f || q.h <= 0.0f) return;
        glUniform4f(at, q.x, q.y, q.w, q.h);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++draw_calls_;
    };
    // Half the soft edge in from the sides, and past the corners' radius, the shape is fully covered: that
    // cross goes through the plain program and only the frame and the corners around it pay for the
    // distance sums. The cuts lie on whole pixels, so no pixel centre is on two pieces or on none.
    const float e = soft * 0.5f + 0.5f, k = std::max(radius, soft * 0.5f) + 0.5f;
    // For r.x 10, r.w 100, radius 20 and soft 1.5, m is 2.5, e is 1.25 and k is 20.5, so the cuts
    // are 7.5, 12, 31, 89, 108 and 112.5.
    const float x[6] = {quad.x,
                        std::ceil(r.x + e),
                        std::ceil(r.x + k),
                        std::floor(r.x + r.w - k),
                        std::floor(r.x + r.w - e),
                        quad.x + quad.w};
    const float y[6] = {quad.y,
                        std::ceil(r.y + e),
                        std::ceil(r.y + k),
                        std::floor(r.y + r.h - k),
                        std::floor(r.y + r.h - e),
                        quad.y + quad.h};
    // Fills need the discard tests over the whole shape, so they stay in one piece. The size test
    // also catches cuts that cross: a circle 40 wide at x 0 has x[2] = 21 and x[3] = 19.
    if (fill_method != 0 || x[3] - x[2] < 8.0f || y[3] - y[2] < 8.0f) {
        draw(quad);
        return;
    }
    const auto piece = [](float x0, float y0, float x1, float y1) { return Rect{x0, y0, x1 - x0, y1 - y0}; };
    // The top and bottom strips take the full width and the side strips the height between them,
    // so no pixel is blended twice.
    draw(piece(x[0], y[0], x[5], y[1]));
    draw(piece(x[0], y[4], x[5], y[5]));
    draw(piece(x[0], y[1], x[1], y[4]));
    draw(piece(x[4], y[1], x[5], y[4]));
    for (int i : {1, 3})
        for (int j : {1, 3}) draw(piece(x[i], y[j], x[i + 1], y[j + 1]));
    const bool opaque = !tex && color.a >= 1.0f;
    // The middle column takes the full inner height and the two side pieces just the part between
    // the corners; an overlap would show as a darker band with a translucent colour. r is passed
    // along whole so that a texture still spans the full rectangle.
    plain_rect(piece(x[2], y[1], x[3], y[4]), r, color, tex, opaque);
    plain_rect(piece(x[1], y[2], x[2], y[3]), r, color, tex, opaque);
    plain_rect(piece(x[3], y[2], x[4], y[3]), r, color, tex, opaque);
}

// Skips binding a program that is already bound. This holds as long as each switch goes through
// here or, as in begin(), sets current_ to match.
void UiRenderer::use_program(const GlProgram& p) {
    if (current_ == &p) return;
    current_ = &p;
    p.use();
}

// quad is the area painted, r the rectangle that the texture is stretched over; they differ when
// rect() paints the inside in pieces. opaque may be set only for a colour with alpha 1 and no
// texture, as it turns blending off.
void UiRenderer::plain_rect(Rect quad, Rect r, glm::vec4 color, GLuint tex, bool opaque) {
    // an opaque flat colour over the whole screen: a clear (the renderer scissors it to the viewport) costs
    // software GL a fraction of shading every pixel
    if (opaque && covers(quad.x, quad.y, quad.w, quad.h, width_, height_)) {
        glClearColor(color.r, color.g, color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ++draw_calls_;
        return;
    }
    const GlProgram& p = tex ? textured_ : flat_;
    use_program(p);
    glUniform4f(p.uniform("u_quad"), quad.x, quad.y, quad.w, quad.h);
    glUniform4f(p.uniform("u_rect"), r.x, r.y, r.w, r.h);
    glUniform4f(p.uniform("u_color"), color.r, color.g, color.b, color.a);
    if (tex) glBindTexture(GL_TEXTURE_2D, tex);
    // an opaque colour blends to itself: write it straight
    if (opaque) glDisable(GL_BLEND);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (opaque) glEnable(GL_BLEND);
    ++draw_calls_;
}

// Renders the text in white, so that the colour is applied at drawing time and a new colour needs
// no new texture. The caller owns the returned id; on failure it is 0 and w and h keep their
// values.
GLuint UiRenderer::text_texture(TTF_Font* f, const std::string& lines, int align, int& w, int& h) {
    TTF_SetFontWrappedAlign(f, align);
    // wrap length 0: lines break at the newlines only, the layout has placed them
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // SDL may pad the rows of a surface, so GL is told the true row length in pixels. It is global
    // state and must go back to 0, or later uploads would read their rows skewed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // No mipmaps are made for text, and with GL's default minifying filter such a texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    w = rgba->w;
    h = rgba->h;
    SDL_FreeSurface(rgba);
    ++text_renders_;
    return id;
}

// Draws a label into r, in real pixels, from a texture cached under the label's address. Layout
// and rendering are repeated when something that shapes the glyphs has changed, or when there is
// no texture yet, so a failed text is tried again. Colour is not compared, because rect() applies
// it.
void UiRenderer::draw_label(const Label& l, Rect r) {
    if (l.text.empty() || !l.enabled()) return;
    const int px = std::max(4, static_cast<int>(std::lround(l.font_size * scale_)));
    // A label without a minimum of its own may shrink to three quarters of its size: 40 goes down
    // to 30.
    const float min_size = l.min_font_size > 0.0f ? l.min_font_size : l.font_size * 0.75f;
    const int min_px = std::max(4, static_cast<int>(std::lround(min_size * scale_)));
    const int wrap = std::max(1, static_cast<int>(r.w)), height = std::max(1, static_cast<int>(r.h));
    TextEntry& e = texts_[&l];
    if (!e.label || e.text != l.text || e.px != px || e.min_px != min_px || e.wrap != wrap ||
        e.height != height || e.bold != l.bold || e.outline != l.outline || e.align != l.align || (!e.tex)) {
        glDeleteTextures(1, &e.tex);
        glDeleteTextures(1, &e.outline_tex);
        e = TextEntry{
            Ref<Label>(const_cast<Label*>(&l)), l.text, px, min_px, wrap, height, l.bold, l.outline, l.align};
        const int align = l.align == "left"    ? TTF_WRAPPED_ALIGN_LEFT
                          : l.align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_CENTER;
        const TextFit fit = layout_.fit(l.text, l.bold, px, min_px, wrap, height);
        e.fits = fit.fits;
        e.lines = fit.lines;
        std::string lines;
        for (const std::string& line : fit.lines) lines += (lines.empty() ? "" : "\n") + line;
        if (TTF_Font* f = fit.px > 0 ? layout_.font(l.bold, fit.px) : nullptr)
            e.tex = text_texture(f, lines, align, e.w, e.h);
        // The outline is a fourteenth of the fitted size and at least 1 pixel: 4 at size 56, 1
        // below 28. It is rendered from the same lines, so both textures break alike.
        const int ol = std::max(1, fit.px / 14);
        if (l.outline && fit.px > 0)
            if (TTF_Font* f = layout_.font(l.bold, fit.px, ol))
                e.outline_tex = text_texture(f, lines, align, e.ow, e.oh);
    }
    // Keeps the entry through the sweep at the end of draw(), even when there is no texture to
    // show.
    e.used = true;
    if (!e.tex) return;
    float x = r.x + (r.w - e.w) * 0.5f;
    if (l.align == "left") x = r.x;
    if (l.align == "right") x = r.x + r.w - e.w;
    const float y = r.y + (r.h - e.h) * 0.5f;
    // drawn_ is kept in reference units: at scale 0.5, a label at pixel 100 is recorded at 200.
    const float k = 1.0f / scale_;
    drawn_.push_back(
        {&l, {r.x * k, r.y * k, r.w * k, r.h * k}, {x * k, y * k, e.w * k, e.h * k}, e.fits, e.lines});
    if (e.outline_tex) {
        // The outline texture is larger on both sides, and half the difference centres it: widths
        // of 108 and 100 move it 4 pixels left. It is painted first so that the text covers its
        // middle.
        const float ol = (e.ow - e.w) * 0.5f;
        rect({x - ol, y - ol + 2.0f * scale_, float(e.ow), float(e.oh)},
             {0.1f, 0.08f, 0.15f, 0.8f * l.color.a}, 0, 0.0f, 0, 1, e.outline_tex);
    }
    rect({x, y, float(e.w), float(e.h)}, l.color, 0, 0.0f, 0, 1, e.tex);
}

// Projects the image's position and sizes an upright rectangle in pixels around it. Returns false
// and leaves out untouched when the point is behind the camera or too near its plane, where
// dividing by clip.w would flip or blow up the result.
bool world_image_rect(const Image& img, const glm::mat4& vp, float width, float height, glm::vec4& out) {
    const glm::vec4 clip = vp * glm::vec4(img.transform().position(), 1.0f);
    if (clip.w <= 0.1f) return false;
    const float ppm = vp[1][1] * height * 0.5f / clip.w;  // pixels per metre at that distance
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // The height stops shrinking at 3 pixels so that a distant bar can still be seen; the width
    // has no such floor.
    const float w = img.world_size.x * ppm, h = std::max(3.0f, img.world_size.y * ppm);
    const float cx = (ndc.x * 0.5f + 0.5f) * width, cy = (0.5f - ndc.y * 0.5f) * height;
    out = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    return true;
}

void UiRenderer::draw_world_images(Engine& engine, const glm::mat4& vp) {
    struct Bar {
        float depth;
        Rect r;
        const Image* img;
    };
    std::vector<Bar> bars;
    for (Image* img : engine.find_objects_of_type<Image>()) {
        // Images under a Canvas belong to the UI pass in draw() and would be painted twice.
        if (!img->enabled() || img->game_object().get_component_in_parent<Canvas>()) continue;
        glm::vec4 r;
        if (!world_image_rect(*img, vp, width_, height_, r)) continue;
        const float depth = (vp * glm::vec4(img->transform().position(), 1.0f)).w;
        bars.push_back({depth, {r.x, r.y, r.z, r.w}, img});
    }
    // Farthest first: depth testing is off, so nearer bars cover others only by being painted
    // later.
    std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.depth > b.depth; });
    for (const Bar& b : bars) {
        const float pad = std::max(1.5f, b.r.h * 0.18f);
        rect({b.r.x - pad, b.r.y - pad, b.r.w + 2 * pad, b.r.h + 2 * pad}, {0.08f, 0.06f, 0.1f, 0.7f}, b.r.h,
             1.0f);
        // The fill is horizontal here whatever the image's own fill_method says.
        rect(b.r, b.img->color, b.r.h * 0.5f, 1.0f, 1, b.img->fill_amount());
    }
}

// Tells, before the world is drawn, whether a UI image will cover it. Sprites may have clear
// texels, partial fills leave gaps, and buttons, sliders and joysticks paint shapes of their own,
// so none of these count. The test is in reference units and does not depend on begin().
bool UiRenderer::hides_world(Engine& engine) const {
    for (GameObject* o : engine.ui().draw_order()) {
        const auto* img = o->get_component<Image>();
        if (!img || !img->enabled() || !img->sprite.empty() || img->color.a < 1.0f ||
            fill_code(img->fill_method) != 0 || o->get_component<Button>() || o->get_component<Slider>() ||
            o->get_component<Joystick>())
            continue;
        const glm::vec4 sr = o->get_component<RectTransform>()->screen_rect();
        if (covers(sr.x, sr.y, sr.z, sr.w, 1080.0f, 1920.0f)) return true;
    }
    return false;
}

// In reference units: a 540 x 1170 viewport has scale 0.5 and gives 1080 x 2340.
glm::vec2 UiRenderer::size() const {
    return {width_ / scale_, height_ / scale_};
}

// The rectangle and radius are scaled, while soft is taken in real pixels.
void UiRenderer::fill(const Painter::Rect& r, const glm::vec4& color, float radius, float soft) {
    const float s = scale_;
    rect({r.x * s, r.y * s, r.w * s, r.h * s}, color, radius * s, soft);
}

// Each slot keeps a Label, whose address is the key of the texture cache. Giving two different
// texts to one slot in the same frame would render both again every frame.
void UiRenderer::text(const std::string& slot, const std::string& text, const Painter::Rect& r, float size,
                      const glm::vec4& color) {
    auto& l = painted_labels_[slot];
    if (!l) l = std::make_unique<Label>();
    l->text = text;
    l->font_size = size;
    l->color = color;
    l->outline = false;
    const float s = scale_;
    draw_label(*l, {r.x * s, r.y * s, r.w * s, r.h * s});
}

// Both draw() and draw_overlay() start here, since each ends with blending off and no vertex array
// bound.
void UiRenderer::begin(int width, int height) {
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    scale_ = width_ / 1080.0f;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GlProgram* p : {&textured_, &flat_, &round_, &prog_}) {
        p->use();
        glUniform2f(p->uniform("u_view"), width_, height_);
        glUniform1i(p->uniform("u_tex"), 0);
    }
    // prog_ is the last in the loop above and therefore the one bound; if the two disagreed,
    // use_program() would skip a bind that is needed.
    current_ = &prog_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
}

// Meant to follow draw(), which resets the draw call count that this adds to. The text texture is
// kept until the text changes.
void UiRenderer::draw_overlay(const std::string& text, int width, int height) {
    if (text.empty()) return;
    begin(width, height);
    // small but readable at any window size: 30 reference pixels, never under 11 real ones
    const int px = std::max(11, static_cast<int>(std::lround(30.0f * scale_)));
    if (text != overlay_text_ || !overlay_tex_ || overlay_h_ == 0) {
        glDeleteTextures(1, &overlay_tex_);
        overlay_tex_ = 0;
        overlay_text_ = text;
        if (TTF_Font* f = layout_.font(false, px))
            overlay_tex_ = text_texture(f, text, TTF_WRAPPED_ALIGN_LEFT, overlay_w_, overlay_h_);
    }
    if (overlay_tex_) {
        const float pad = px * 0.5f;
        rect({pad, pad, overlay_w_ + 2 * pad, overlay_h_ + 2 * pad}, {0.0f, 0.0f, 0.0f, 0.65f}, pad, 1.0f);
        rect({2 * pad, 2 * pad, float(overlay_w_), float(overlay_h_)}, {0.85f, 1.0f, 0.85f, 1.0f}, 0, 0.0f, 0,
             1, overlay_tex_);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UiRenderer::draw(Engine& engine, int width, int height, const glm::mat4& view_proj, bool has_world,
                      const Button* focused) {
    begin(width, height);
    draw_calls_ = 0;
    drawn_.clear();
    // Marks all entries as unused; draw_label() sets the mark again, and the sweep below deletes
    // what is left.
    for (auto& [k, e] : texts_) e.used = false;
    if (has_world) draw_world_images(engine, view_proj);

    const float s = scale_;
    for (GameObject* o : engine.ui().draw_order()) {
        auto* rt = o->get_component<RectTransform>();
        const glm::vec4 sr = rt->screen_rect();
        Rect r{sr.x * s, sr.y * s, sr.z * s, sr.w * s};
        // a pressed button carries its children down with its face
        float press = 0.0f;
        // The walk starts at the object itself, so the button's own face gets the same offset as
        // its children.
        for (GameObject* p = o; p; p = p->parent())
            if (auto* b = p->get_component<Button>(); b && b->pressed() && b->can_click()) {
                press = 10.0f * s;
                break;
            }
        auto* img = o->get_component<Image>();
        auto* button = o->get_component<Button>();
        auto* slider = o->get_component<Slider>();
        auto* joy = o->get_component<Joystick>();
        // Sliders and joysticks come before the image branch, so an Image on the same object is
        // not painted as such; a slider just takes its colour.
        if (slider) {
            const glm::vec4 c = img ? img->color : glm::vec4(1.0f, 0.8f, 0.2f, 1.0f);
            const float th = r.h * 0.32f, ty = r.y + (r.h - th) * 0.5f,
                        k = std::clamp(slider->normalized(), 0.0f, 1.0f);
            // the empty part of the track must read on a dark panel as well as on a light one
            rect({r.x, ty, r.w, th}, {1.0f, 1.0f, 1.0f, 0.3f}, th, 1.0f);
            // The extra half thickness puts the rounded end under the handle: with r.w 200, th 20
            // and k 0.5 the bar is 110 long and the handle's centre is at 100.
            rect({r.x, ty, r.w * k + th * 0.5f, th}, c, th, 1.0f);
            const float hd = r.h * 0.9f, hx = r.x + r.w * k - hd * 0.5f, hy = r.y + (r.h - hd) * 0.5f;
            rect({hx, hy + 4 * s, hd, hd}, {0, 0, 0, 0.25f}, hd, 8 * s);
            rect({hx, hy, hd, hd}, slider->interactable ? glm::vec4(1) : glm::vec4(0.75f), hd, 1.5f);
        } else if (joy) {
            const float d = std::min(r.w, r.h), cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
            rect({cx - d * 0.5f, cy - d * 0.5f, d, d}, {1, 1, 1, 0.22f}, d, 2.0f);
            rect({cx - d * 0.44f, cy - d * 0.44f, d * 0.88f, d * 0.88f}, {0.1f, 0.1f, 0.2f, 0.18f}, d, 2.0f);
            // This offset counts y upwards, so it is subtracted from cy below.
            const glm::vec2 h = joy->handle() * (d * 0.3f) * joy->handle_range;
            const float hd = d * 0.42f;
            rect({cx + h.x - hd * 0.5f, cy - h.y - hd * 0.5f + 5 * s, hd, hd}, {0, 0, 0, 0.25f}, hd, 10 * s);
            rect({cx + h.x - hd * 0.5f, cy - h.y - hd * 0.5f, hd, hd}, {1, 1, 1, 0.9f}, hd, 1.5f);
        } else if (img && img->enabled()) {
            const GLuint tex = img->sprite.empty() ? 0 : textures_.get(img->sprite);
            const int fm = fill_code(img->fill_method);
            const float fill = fm ? img->fill_amount() : 1.0f;
            // One unit of slack absorbs rounding; without it a screen-sized image could get round
            // corners and a shadow.
            const bool full_screen = sr.z >= 1079.0f && sr.w >= 1919.0f;
            if (button) {
                glm::vec4 c = img->color;
                const bool live = button->can_click();
                // A button that cannot be clicked goes three quarters of the way to grey: a
                // channel of 1 becomes 0.25 + 0.465 = 0.715.
                if (!live) c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(0.62f), 0.75f), c.a * 0.85f);
                // The lip is as deep as the press offset, so a pressed face comes down exactly
                // over it.
                const float lip = 10.0f * s, radius = std::min(r.h * 0.32f, 44.0f * s);
                // The ring's top follows the press and its height shrinks by as much, which keeps
                // its lower edge still.
                if (button == focused)
                    rect({r.x - 9 * s, r.y - 9 * s + press, r.w + 18 * s, r.h + 18 * s + lip - press},
                         {1.0f, 0.95f, 0.3f, 0.95f}, radius + 9 * s, 1.5f);
                // Shadow, lip, face and highlight are painted from back to front; the order alone
                // decides what is on top.
                rect({r.x, r.y + lip + 6 * s, r.w, r.h}, {0, 0, 0, 0.22f * c.a}, radius, 14 * s);
                rect({r.x, r.y + lip, r.w, r.h}, darker(c, 0.68f), radius, 1.5f);
                Rect face{r.x, r.y + press, r.w, r.h};
                rect(face, press > 0 ? darker(c, 0.9f) : c, radius, 1.5f, fm, fill, tex);
                // a soft highlight on the upper half makes the face read as raised
                rect({face.x + 6 * s, face.y + 4 * s, face.w - 12 * s, face.h * 0.42f},
                     {1, 1, 1, live ? 0.16f : 0.06f}, radius * 0.8f, 2.0f);
            } else if (full_screen || tex) {
                rect(r, img->color, 0.0f, 1.0f, fm, fill, tex);
            } else {
                // small square images are round (coins, dials); larger ones get soft corners
                const bool round = std::abs(sr.z - sr.w) < 1.0f && sr.z <= 240.0f;
                const float radius = round ? r.w * 0.5f : std::min(std::min(r.w, r.h) * 0.5f, 28.0f * s);
                const bool panel = img->color.a > 0.9f && sr.z > 150 && sr.w > 150;
                // A shadow would shine through a translucent panel, and under a partly filled one
                // it would show the full shape.
                if (panel && fm == 0) rect({r.x, r.y + 10 * s, r.w, r.h}, {0, 0, 0, 0.25f}, radius, 24 * s);
                rect(r, img->color, radius, 1.5f, fm, fill);
            }
        }
        // Drawn after the object's own shape so that the text lies on it.
        if (auto* l = o->get_component<Label>()) draw_label(*l, {r.x, r.y + press, r.w, r.h});
    }
    Painter& painter = *this;
    // Systems paint over the finished UI, and before the sweep, so that labels drawn by text() are
    // marked as used in time.
    for (const auto& sys : engine.systems()) sys->paint(painter);
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            glDeleteTextures(1, &it->second.tex);
            glDeleteTextures(1, &it->second.outline_tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace cl
