#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/gl.h"

namespace cl {

// GL textures by name: assets/textures/<name>.png when it exists, else a built-in procedural texture
// ("sand", "chalk_lines", "checker", "white"). Unknown names give white, with one warning.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path textures_dir) : dir_(std::move(textures_dir)) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint get(const std::string& name);
    GLuint white() { return get("white"); }
    // true when a texture of this cache has pixels clear enough for the world's alpha test to cut away
    bool has_holes(GLuint id) const { return holed_.count(id) != 0; }

private:
    GLuint upload(int w, int h, const unsigned char* rgba, bool repeat);
    std::filesystem::path dir_;
    std::unordered_map<std::string, GLuint> textures_;
    std::unordered_set<GLuint> holed_;
};

}  // namespace cl
