#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>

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

private:
    GLuint upload(int w, int h, const unsigned char* rgba, bool repeat);
    std::filesystem::path dir_;
    std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace cl
