/*
 * Hands out GL textures by name, making each one at its first request. get() looks in its map,
 * then for a PNG in the directory, and otherwise takes pixels computed by procedural(). Both
 * sources go through upload(), which also notes the textures with nearly clear texels for
 * has_holes(). The cache owns the ids and deletes them in its destructor, so the GL context must
 * still be current then.
 */
#include "platform/render/texture_cache.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <stb_image.h>

#include "platform/core/file_names.h"
#include "platform/log/log.h"

namespace cl {

namespace {
// cheap value noise, stable across runs
float hash(int x, int y) {
    // Unsigned products wrap around by definition; with signed ints the overflow would be
    // undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffff) / 65535.0f;
}
// Blends the hashes of the four surrounding lattice points with smoothstep weights. Lattice
// indices wrap at period, which must be above zero: with 16 texels a cell and period 8, x = 127
// blends column 7 with column 8, which is column 0 again, so that layer tiles without a seam.
float noise(float x, float y, int period) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - xi, fy = y - yi;
    auto h = [&](int a, int b) {
        // The second % is for negative indices: with period 8, -1 stays -1 after the first and
        // becomes 7.
        return hash(((a % period) + period) % period, ((b % period) + period) % period);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = h(xi, yi) + (h(xi + 1, yi) - h(xi, yi)) * sx;
    const float bottom = h(xi, yi + 1) + (h(xi + 1, yi + 1) - h(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}

std::vector<unsigned char> procedural(const std::string& name, int n) {
    std::vector<unsigned char> px(static_cast<std::size_t>(n) * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float v = 1.0f, a = 1.0f;
            if (name == "sand") {
                const float g = 0.55f * noise(x / 16.0f, y / 16.0f, n / 16) +
                                0.3f * noise(x / 5.0f, y / 5.0f, n / 5) + 0.15f * hash(x, y);
                // The weights of g add up to 1, so v stays between 0.86 and 1.
                v = 0.86f + 0.14f * g;
            } else if (name == "chalk_lines") {
                // a white stripe across the middle with rough chalky edges, transparent elsewhere
                const float d = std::abs(static_cast<float>(y) - n * 0.5f) / (n * 0.5f);
                const float edge = 0.55f + 0.15f * noise(x / 6.0f, y / 6.0f, n / 6);
                // Inside the stripe alpha is at least 0.75; the zero outside is what makes
                // upload() list this texture as holed.
                a = d < edge ? 0.75f + 0.25f * hash(x, y) : 0.0f;
            } else if (name == "checker") {
                // Cells are n / 8 texels wide, so n must be at least 8 here or this divides by
                // zero.
                v = ((x / (n / 8)) + (y / (n / 8))) % 2 ? 1.0f : 0.82f;
            }
            unsigned char* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = static_cast<unsigned char>(255.0f * v);
            p[3] = static_cast<unsigned char>(255.0f * a);
        }
    return px;
}
}  // namespace

TextureCache::~TextureCache() {
    for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

GLuint TextureCache::upload(int w, int h, const unsigned char* rgba, bool repeat) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    // one mip level a pixel, not a blend of two: software GL samples half the texels, and on these noisy
    // ground textures the step between levels does not show
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // the world's alpha test cuts below 0.02; filtering and mipmaps never go under the smallest alpha
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // One such texel is enough. 5 / 255 is 0.0196 and falls below the cut, 6 / 255 is 0.0235 and
    // does not.
    for (std::size_t i = 0; i < n; ++i)
        if (rgba[i * 4 + 3] < 6) {
            holed_.insert(id);
            break;
        }
    return id;
}

GLuint TextureCache::get(const std::string& name) {
    const std::string key = name.empty() ? "white" : name;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    GLuint id = 0;
    const auto file = dir_ / (key + ".png");
    int w = 0, h = 0, comp = 0;
    unsigned char* data = nullptr;
    std::error_code ec;
    if (!is_plain_file_name(key))
        log::error("texture \"" + key + "\" is not a plain name inside " + dir_.string() +
                   "; drawing it plain");
    else if (std::filesystem::is_regular_file(file, ec))
        data = stbi_load(file.string().c_str(), &w, &h, &comp, 4);
    // A rejected name, a missing file and a PNG that cannot be decoded all leave data null and end
    // in the built-in texture.
    if (data) {
        id = upload(w, h, data, true);
        stbi_image_free(data);
    } else {
        if (key != "white" && key != "sand" && key != "chalk_lines" && key != "checker")
            log::warning("texture " + key + " not found in " + dir_.string() + "; drawing it plain");
        const int n = key == "white" ? 4 : 128;
        const auto px = procedural(key, n);
        id = upload(n, n, px.data(), true);
    }
    // Fallbacks are stored too, so a missing file is looked for and logged once, not at each
    // request.
    textures_[key] = id;
    return id;
}

}  // namespace cl
