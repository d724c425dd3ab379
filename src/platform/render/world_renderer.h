#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/mesh_data.h"
#include "platform/render/rig_part.h"

namespace cl {

class Engine;
class TextureCache;

// Draws the 3D world through the main camera: sky, meshes, rigs, outlines, soft blob shadows and particles.
// Every instance of a shape with the same texture and pass is transformed on the CPU into one vertex batch and
// goes out in one draw call: software GL (llvmpipe) runs its vertex stage per instance on one thread, so
// hardware instancing there costs more than it saves.
class WorldRenderer {
public:
    explicit WorldRenderer(TextureCache& textures);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // draws into the bound viewport of aspect w/h; leaves the depth test off afterwards
    void draw(Engine& engine, float aspect);
    // the camera matrices of the last draw (identity when the scene had no camera)
    const glm::mat4& view_projection() const { return view_proj_; }
    bool had_camera() const { return had_camera_; }
    int draw_calls() const { return draw_calls_; }
    int instances() const { return instance_total_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 uv;     // offset xy, scale zw
        glm::vec4 extra;  // x unlit, y outline width, z blob shadow
    };
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        std::uint8_t color[4];
        std::uint8_t extra[4];  // unlit, blob shadow
    };
    enum Pass : std::uint64_t { kOpaque = 0, kOutlined = 1, kShadow = 2, kTransparent = 3 };
    static std::uint64_t key(Pass p, MeshKind m, GLuint tex) {
        return (static_cast<std::uint64_t>(p) << 40) | (static_cast<std::uint64_t>(m) << 32) | tex;
    }
    void gather(Engine& engine);
    void add_parts(const glm::mat4& world, const std::vector<RigPart>& parts, const glm::vec4* outline, float width);
    void push(Pass p, MeshKind m, GLuint tex, const Instance& i) { batches_[key(p, m, tex)].push_back(i); }

    TextureCache& textures_;
    GlProgram lit_, sky_;
    void expand(const std::vector<Instance>& list, const MeshData& mesh);
    MeshData meshes_[static_cast<int>(MeshKind::Count)];
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, sky_vao_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::map<std::uint64_t, std::vector<Instance>> batches_;
    std::vector<RigPart> parts_;
    glm::mat4 view_proj_{1.0f};
    bool had_camera_ = false;
    int draw_calls_ = 0, instance_total_ = 0;
};

}  // namespace cl
