#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>
#include "platform/render/gl.h"

#include "platform/render/drawable.h"
#include "platform/render/gl_program.h"
#include "platform/render/mesh_data.h"
#include "platform/render/rig_part.h"
#include "platform/render/view_volume.h"

namespace cl {

class Engine;
class TextureCache;
class RenderSettings;

// Draws the 3D world through the main camera: sky, meshes, rigs, outlines, soft blob shadows and particles.
// Every instance of a shape with the same texture and pass is transformed on the CPU into one vertex batch
// and goes out in one draw call: software GL (llvmpipe) runs its vertex stage per instance on one thread, so
// hardware instancing there costs more than it saves.
class WorldRenderer : private DrawList {
public:
    explicit WorldRenderer(TextureCache& textures);
    ~WorldRenderer() override;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // draws into the bound viewport of width x height pixels; leaves the depth test off afterwards
    void draw(Engine& engine, int viewport_width, int viewport_height);
    // a frame drawn without the world (all of it hidden): no camera, no draw calls
    void skip() {
        draw_calls_ = instance_total_ = 0;
        had_camera_ = false;
        view_proj_ = glm::mat4(1.0f);
    }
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
        glm::vec4 extra;  // x unlit, y outline width
    };
    struct Vertex {
        glm::vec4 position_u;  // world position, texture u
        glm::vec4 normal_v;    // world normal (zero when unlit), texture v
        std::uint8_t color[4];
    };
    enum Pass : std::uint64_t { kOpaque = 0, kOutlined = 1, kShadow = 2, kTransparent = 3 };
    static std::uint64_t key(Pass p, MeshKind m, int detail, GLuint tex) {
        return (static_cast<std::uint64_t>(p) << 48) | (static_cast<std::uint64_t>(detail) << 40) |
               (static_cast<std::uint64_t>(m) << 32) | tex;
    }
    void gather(Engine& engine);
    // what the engine's drawables add, through DrawList
    bool sees(const glm::vec3& centre, float radius) const override;
    bool shape(const Shape& s) override;
    void outline(const Shape& s, const Outline& o) override;
    void parts(const glm::mat4& world, const std::vector<RigPart>& parts, const Outline* outline) override;
    void blob_shadow(const glm::vec3& feet, float scale) override;
    std::vector<RigPart>& scratch() override;
    // the sky gradient and sun on the far plane, where the depth buffer is still clear
    void draw_sky(const glm::mat4& vp, const RenderSettings& rs, const glm::vec3& light_dir);
    // Untextured shapes under this radius on screen (pixels) are shaded by their vertices alone: wider ones
    // are mostly the large flat grounds and walls, whose fog and rim need every pixel
    static constexpr float kPerVertexPixels = 160.0f;
    static constexpr std::uint64_t kPerVertex = std::uint64_t{1} << 47;  // in a key, above the detail
    void push(Pass p, MeshKind m, int detail, GLuint tex, const Instance& i, float px = 1e9f) {
        const bool small = px < kPerVertexPixels && (p == kOpaque || p == kTransparent);
        batches_[key(p, m, detail, tex) | (small ? kPerVertex : 0)].push_back(i);
    }
    // the mesh detail for a shape of model matrix m on screen now, its radius there in `px`; -1 when it is
    // out of view (or, with `drop_tiny`, smaller than a pixel)
    int detail_for(MeshKind kind, const glm::mat4& m, bool drop_tiny, float& px) const;

    TextureCache& textures_;
    // lit_ samples a texture, untextured_ does not, cutout_ adds an alpha test for textures with holes
    // per_vertex_ leaves nothing to the pixels, for small untextured shapes
    GlProgram lit_, untextured_, per_vertex_, cutout_, blob_, sky_;
    enum class Facing { Both, Front, Back };  // the triangles a pass keeps, seen from the eye
    // appends the instances' triangles, transformed into the world, to the frame's vertex and index lists
    void expand(const std::vector<Instance>& list, const MeshData& mesh, Facing keep, const glm::vec3& eye);
    MeshData meshes_[static_cast<int>(MeshKind::Count)][kMeshDetails];
    ViewVolume view_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, sky_vao_ = 0;
    std::size_t vbo_capacity_ = 0, ebo_capacity_ = 0;  // bytes
    std::vector<Vertex> vertices_;
    static constexpr std::uint32_t kUnused = 0xffffffffu;
    std::vector<glm::vec3> world_pos_;  // one instance's vertices, placed in the world
    std::vector<std::uint32_t> remap_;  // mesh vertex to frame vertex, kUnused when culled
    std::vector<std::uint32_t> indices_;
    std::map<std::uint64_t, std::vector<Instance>> batches_;
    std::vector<RigPart> parts_;
    int shape_detail_ = 0;                             // the detail of the latest shape added
    float shadow_stretch_ = 1.0f, shadow_yaw_ = 0.0f;  // blobs lengthen away from a low sun
    glm::mat4 view_proj_{1.0f};
    bool had_camera_ = false;
    int draw_calls_ = 0, instance_total_ = 0;
};

}  // namespace cl
