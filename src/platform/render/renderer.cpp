#include "platform/render/renderer.h"

#include <stb_image_write.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/scene/engine.h"

namespace cl {

namespace {
// Software GL allocates and frees several megabytes of scratch memory every frame; by default glibc hands it
// back to the system each time and the next frame pays for fresh zeroed pages. Keep it.
void keep_frame_memory() {
#if defined(__GLIBC__)
    // Blocks under 32 MiB now come from the heap and not from their own mappings, and the heap's
    // free top is kept until it passes 256 MiB. Both settings affect the whole process.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
}  // namespace

// textures_ is passed to both renderers, so it must stay declared before them.
Renderer::Renderer(const std::filesystem::path& assets_dir)
    : textures_(assets_dir / "textures"),
      world_(std::make_unique<WorldRenderer>(textures_)),
      ui_(std::make_unique<UiRenderer>(textures_, assets_dir / "fonts")) {
    keep_frame_memory();
}

void Renderer::render(Engine& engine, const Viewport& vp, int drawable_w, int drawable_h,
                      const Button* focused) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawable_w, drawable_h);
    glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(vp.x, vp.y, vp.w, vp.h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.w, vp.h);
    // each scene fits its labels at sizes of its own: the last scene's fonts go with it
    if (engine.scenes().loads_completed() != loads_seen_) {
        loads_seen_ = engine.scenes().loads_completed();
        ui_->release_fonts();
    }
    // behind a loading screen or an opaque menu the world would be shaded only to be painted over
    if (ui_->hides_world(engine))
        world_->skip();
    else
        world_->draw(engine, vp.w, vp.h);
    ui_->draw(engine, vp.w, vp.h, world_->view_projection(), world_->had_camera(), focused);
    ui_->draw_overlay(overlay_, vp.w, vp.h);
    glDisable(GL_SCISSOR_TEST);
}

std::vector<unsigned char> Renderer::read_pixels(const Viewport& vp) const {
    // The cast comes first so the product is computed in size_t and not in int.
    std::vector<unsigned char> px(static_cast<std::size_t>(vp.w) * vp.h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp.x, vp.y, vp.w, vp.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL reads bottom row first
    const std::size_t row = static_cast<std::size_t>(vp.w) * 4;
    // Swaps each row with its mirror; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
    // stays.
    for (int y = 0; y < vp.h / 2; ++y)
        std::swap_ranges(px.begin() + static_cast<long>(y * row),
                         px.begin() + static_cast<long>((y + 1) * row),
                         px.begin() + static_cast<long>((vp.h - 1 - y) * row));
    // Forces full opacity, since drawing may leave other alpha values in the framebuffer.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

bool Renderer::save_png(const std::filesystem::path& file, const Viewport& vp) const {
    const auto px = read_pixels(vp);
    return stbi_write_png(file.string().c_str(), vp.w, vp.h, 4, px.data(), vp.w * 4) != 0;
}

}  // namespace cl
