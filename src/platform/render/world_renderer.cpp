/*
 * Draws the scene's drawables and the sky for the main camera. draw() sets up the view volume,
 * then gather() has the live drawables call back into shape(), outline(), parts() and
 * blob_shadow(), which file instances into batches_ under a key of pass, detail, mesh and texture.
 * expand() turns those batches into world-space triangles on the CPU, already culled, in the
 * shared vertices_ and indices_. These are uploaded together and drawn with one call per batch:
 * solid shapes, outlines, the sky, then shadows and blended shapes. The view must be set before
 * gathering, because culling and the choice of mesh detail read it.
 */
#include "platform/render/world_renderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/lighting.h"
#include "platform/render/outline.h"
#include "platform/render/texture_cache.h"
#include "platform/render/world_shaders.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {
glm::vec3 rgb(const glm::vec4& c) {
    return glm::vec3(c);
}
}  // namespace

namespace {
// Builds one variant of the lit shader pair; a null define gives the plain one. The #version line
// has to come first in GLSL source, so the define and the shared kWorldFarLight text are placed
// between it and each stage's body.
GlProgram lit_program(const char* define) {
    const std::string head = std::string("#version 330 core\n") +
                             (define ? "#define " + std::string(define) + "\n" : "") + kWorldFarLight;
    return {(head + kWorldLitVs).c_str(), (head + kWorldLitFs).c_str()};
}
}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures)
    : textures_(textures),
      lit_(lit_program("TEXTURED")),
      untextured_(lit_program(nullptr)),
      per_vertex_(lit_program("PER_VERTEX")),
      cutout_(lit_program("ALPHA_TEST")),
      blob_(lit_program("BLOB")),
      sky_(kWorldSkyVs, kWorldSkyFs) {
    // Every kind is built at every detail level up front, so a batch key can index meshes_
    // directly while drawing.
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k)
        for (int d = 0; d < kMeshDetails; ++d) meshes_[k][d] = build_mesh(static_cast<MeshKind>(k), d);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The buffers are bound before the attribute pointers are set: each pointer captures the array
    // buffer bound at that moment, and the vertex array itself remembers the element buffer.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position_u)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal_v)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: the shader receives 0..255 as 0..1, the reverse of unorm().
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The sky is drawn without vertex attributes, but a core profile still needs a vertex array
    // bound for a draw call.
    glGenVertexArrays(1, &sky_vao_);
    glBindVertexArray(0);
}

// Needs the GL context to be current still, as the names are released through it.
WorldRenderer::~WorldRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &sky_vao_);
}

namespace {
// Re-allocating the store every frame costs software GL fresh pages each time; grow it, then overwrite.
void upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Half as much again as needed, and at least 65536 bytes: 100000 bytes reserve 150000, so
        // a later frame of 140000 fits without a new allocation, while 10000 bytes reserve 65536.
        capacity = std::max(bytes + bytes / 2, std::size_t{1} << 16);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

std::uint8_t unorm(float v) {
    // Adding 0.5 rounds to nearest before the cast truncates: 0.5 gives 128 and 1.0 gives 255. The
    // clamp keeps brighter colours from wrapping round.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Appends the list's instances to vertices_ and indices_ without clearing them, so batches can
// share one buffer. Indices count from the start of that whole buffer, which is why the draw calls
// need no base vertex. Only triangles that pass the facing test are kept, together with the
// vertices they use.
void WorldRenderer::expand(const std::vector<Instance>& list, const MeshData& mesh, Facing keep,
                           const glm::vec3& eye) {
    const std::size_t nv = mesh.vertices.size(), ni = mesh.indices.size();
    world_pos_.resize(nv);
    remap_.resize(nv);
    for (const Instance& in : list) {
        const glm::mat3 basis(in.model);
        const float grow = in.extra.y;  // outline shells push every vertex out along its normal
        for (std::size_t i = 0; i < nv; ++i) {
            const MeshVertex& v = mesh.vertices[i];
            world_pos_[i] = glm::vec3(in.model * glm::vec4(v.position, 1.0f));
            // The push comes after the model transform and along a unit normal, so the outline
            // width is in world units and does not grow with the model's scale.
            if (grow != 0.0f) world_pos_[i] += glm::normalize(basis * v.normal) * grow;
        }
        // Software GL shades every vertex a triangle uses before it culls the triangle: cull here instead, by
        // the same rule (which side of the triangle's plane the eye is on), and hand over only the vertices
        // still used.
        std::fill(remap_.begin(), remap_.end(), kUnused);
        auto next = static_cast<std::uint32_t>(vertices_.size());
        const std::size_t first_index = indices_.size();
        for (std::size_t t = 0; t + 2 < ni; t += 3) {
            const std::uint32_t tri[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
            if (keep != Facing::Both) {
                const glm::vec3& pa = world_pos_[tri[0]];
                // Positive when the eye is on the side from which the corners run
                // counter-clockwise. For (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1),
                // so an eye at (0,0,5) gives 5, a front face. Edge-on triangles give 0 and are
                // dropped for Front and Back alike.
                const float side =
                    glm::dot(glm::cross(world_pos_[tri[1]] - pa, world_pos_[tri[2]] - pa), eye - pa);
                if (keep == Facing::Front ? side <= 0.0f : side >= 0.0f) continue;
            }
            for (std::uint32_t i : tri) {
                // The first use of a mesh vertex gives it the next free slot in vertices_; later
                // triangles of the same instance reuse that slot. The slots are only created by
                // the resize below.
                if (remap_[i] == kUnused) remap_[i] = next++;
                indices_.push_back(remap_[i]);
            }
        }
        // No index was added, so no slot was handed out either, and the next instance starts from
        // the same place.
        if (indices_.size() == first_index) continue;
        vertices_.resize(next);
        const std::uint8_t c[4] = {unorm(in.color.r), unorm(in.color.g), unorm(in.color.b),
                                   unorm(in.color.a)};
        const bool lit = in.extra.x < 0.5f;
        for (std::size_t i = 0; i < nv; ++i) {
            if (remap_[i] == kUnused) continue;
            const MeshVertex& v = mesh.vertices[i];
            Vertex& out = vertices_[remap_[i]];
            // uv holds an offset in x, y and a scale in z, w: {0, 0, 1, 1} leaves coordinates
            // alone, {0.5, 0, 0.5, 1} maps u from 0..1 onto 0.5..1.
            const glm::vec2 uv = v.uv * glm::vec2(in.uv.z, in.uv.w) + glm::vec2(in.uv.x, in.uv.y);
            out.position_u = glm::vec4(world_pos_[i], uv.x);
            // Unlit is carried per vertex as a zero normal; draw() sets no uniform for it.
            out.normal_v = glm::vec4(lit ? glm::normalize(basis * v.normal) : glm::vec3(0.0f), uv.y);
            std::copy(c, c + 4, out.color);
        }
    }
}

// Picks the mesh detail, 0 being the finest, from the on-screen radius, or returns -1 when the
// instance should be skipped. px is written only once the bounding sphere has passed the view
// test. For round shapes 30 pixels give 0, 10 give 1, 5 give 2 and 3 or fewer give 3.
int WorldRenderer::detail_for(MeshKind kind, const glm::mat4& m, bool drop_tiny, float& px) const {
    // bounding radius of each unit mesh, in the order of MeshKind
    constexpr float kBound[] = {0.87f, 0.5f, 1.0f, 1.12f, 0.71f, 7.08f, 0.71f};
    // The columns of the matrix are the scaled axes. Taking the longest keeps the sphere large
    // enough under uneven scaling.
    const float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    const glm::vec3 centre(m[3]);
    const float radius = kBound[static_cast<int>(kind)] * scale;
    if (!view_.sees(centre, radius)) return -1;
    px = view_.pixels(centre, radius);
    // These kinds return before the size test, so drop_tiny does not drop them however small they
    // look.
    if (kind == MeshKind::Box || kind == MeshKind::Plane || kind == MeshKind::Quad) return 0;
    if (drop_tiny && px < 0.5f) return -1;
    // a shape a few pixels across shows no difference between 10 sides and 4
    return px > 24.0f ? 0 : px > 8.0f ? 1 : px > 3.0f ? 2 : 3;
}

bool WorldRenderer::sees(const glm::vec3& centre, float radius) const {
    return view_.sees(centre, radius);
}

// Returns false, with nothing queued, when the shape is out of view. Otherwise it leaves the
// chosen detail in shape_detail_ for an outline() call that follows.
bool WorldRenderer::shape(const Shape& s) {
    float px = 0.0f;
    const int detail = detail_for(s.mesh, s.model, false, px);
    if (detail < 0) return false;
    shape_detail_ = detail;
    const GLuint tex = s.texture.empty() ? textures_.white() : textures_.get(std::string(s.texture));
    push(s.blended ? kTransparent : kOpaque, s.mesh, detail, tex,
         {s.model, s.color, s.uv, {s.unlit ? 1.0f : 0.0f, 0, 0, 0}}, px);
    return true;
}

// Reuses the detail of the latest visible shape(), so the shell matches the mesh it surrounds.
// Call it only after shape() returned true for the same shape, since it does no view test of its
// own. The extra values mark it unlit and carry the width to expand().
void WorldRenderer::outline(const Shape& s, const Outline& o) {
    push(kOutlined, s.mesh, shape_detail_, textures_.white(), {s.model, o.color, s.uv, {1, o.width, 0, 0}});
}

// Each part is tested and given its detail separately, so a figure can be partly culled, and a
// skipped part loses its outline too. A null outline draws the parts alone.
void WorldRenderer::parts(const glm::mat4& world, const std::vector<RigPart>& parts, const Outline* outline) {
    const GLuint white = textures_.white();
    for (const RigPart& p : parts) {
        const glm::mat4 m = world * p.local;
        float px = 0.0f;
        const int detail = detail_for(p.mesh, m, true, px);
        if (detail < 0) continue;
        push(kOpaque, p.mesh, detail, white, {m, p.color, {0, 0, 1, 1}, {0, 0, 0, 0}}, px);
        if (outline)
            push(kOutlined, p.mesh, detail, white,
                 {m, outline->color, {0, 0, 1, 1}, {1, outline->width, 0, 0}});
    }
}

void WorldRenderer::blob_shadow(const glm::vec3& feet, float s) {
    const glm::vec3 away{std::sin(shadow_yaw_), 0.0f, std::cos(shadow_yaw_)};
    // Moves the centre so that stretching lengthens only the far end. With s = 1 and a stretch of
    // 2, a unit quad becomes 1.8 long and its centre moves 0.45, so it spans -0.45 to 1.35;
    // unstretched it spans -0.45 to 0.45.
    const glm::vec3 centre = feet + away * (0.45f * s * (shadow_stretch_ - 1.0f));
    // The small lift keeps the quad from depth-fighting with a floor at the height of the feet.
    // The transforms apply last to first: scale, lay flat, turn, move. Laying flat takes local y
    // to z, which the yaw then points along away, so the stretch belongs in the y scale.
    glm::mat4 sh = glm::translate(glm::mat4(1.0f), {centre.x, feet.y + 0.02f, centre.z});
    sh = glm::rotate(sh, shadow_yaw_, {0, 1, 0});
    sh = glm::rotate(sh, glm::radians(90.0f), {1, 0, 0});
    sh = glm::scale(sh, glm::vec3(0.9f * s, 0.9f * s * shadow_stretch_, 0.9f * s));
    push(kShadow, MeshKind::Quad, 0, textures_.white(), {sh, {0, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 0}});
}

// Hands out one shared list, emptied but with its capacity kept. The next call wipes it, so its
// contents must be used before then.
std::vector<RigPart>& WorldRenderer::scratch() {
    parts_.clear();
    return parts_;
}

void WorldRenderer::gather(Engine& engine) {
    // Lists are emptied but their keys stay, which keeps their memory for the next frame; draw()
    // skips the empty ones.
    for (auto& [k, list] : batches_) list.clear();
    const RenderSettings* look = engine.find_object_of_type<RenderSettings>();
    shadow_stretch_ = look ? std::max(1.0f, look->shadow_stretch) : 1.0f;
    shadow_yaw_ = 0.0f;
    if (auto* l = engine.find_object_of_type<DirectionalLight>(); l && shadow_stretch_ > 1.0f) {
        const glm::vec3 f = l->transform().forward();
        // A light pointing straight down has no horizontal direction, so the yaw stays 0. A
        // forward of (0.35, -0.8, 0.5) gives atan2(0.35, 0.5), about 35 degrees.
        if (f.x * f.x + f.z * f.z > 1e-6f) shadow_yaw_ = std::atan2(f.x, f.z);
    }
    DrawList& out = *this;
    for (const Drawable* d : engine.drawables())
        if (!d->game_object().destroyed()) d->draw(out);
}

// Changes the program, the vertex array and the blend, cull and depth-write state without
// restoring them; the caller has to set what it needs afterwards.
void WorldRenderer::draw_sky(const glm::mat4& vp, const RenderSettings& rs, const glm::vec3& light_dir) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // A sky at the far plane has the same depth as the cleared buffer, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(vp)));
    glUniform3fv(sky_.uniform("u_top"), 1, glm::value_ptr(rgb(rs.sky_top)));
    glUniform3fv(sky_.uniform("u_horizon"), 1, glm::value_ptr(rgb(rs.sky_horizon)));
    glUniform3fv(sky_.uniform("u_ground"), 1, glm::value_ptr(rgb(rs.fog_color)));
    glUniform3fv(sky_.uniform("u_light_dir"), 1, glm::value_ptr(light_dir));
    glBindVertexArray(sky_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draw_calls_;
}

void WorldRenderer::draw(Engine& engine, int viewport_width, int viewport_height) {
    const float aspect =
        static_cast<float>(viewport_width) / static_cast<float>(std::max(viewport_height, 1));
    draw_calls_ = instance_total_ = 0;
    Camera* cam = Camera::main_camera();
    had_camera_ = cam != nullptr;
    RenderSettings defaults;
    const RenderSettings* rs = engine.find_object_of_type<RenderSettings>();
    if (!rs) rs = &defaults;
    glm::vec3 light_dir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.5f));
    glm::vec3 light_color{1.0f, 0.97f, 0.9f};
    if (auto* l = engine.find_object_of_type<DirectionalLight>(); l && l->enabled()) {
        light_dir = glm::normalize(l->transform().forward());
        light_color = rgb(l->color) * l->intensity;
    }
    // Without a camera nothing is gathered: the picture is a plain colour and the stored
    // view-projection is the identity.
    if (!cam) {
        glClearColor(0.12f, 0.13f, 0.18f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        view_proj_ = glm::mat4(1.0f);
        return;
    }
    const glm::mat4 vp = cam->projection_matrix(aspect) * cam->view_matrix();
    view_proj_ = vp;
    // Colour is not cleared, because the sky is drawn in every frame that has a camera.
    glClear(GL_DEPTH_BUFFER_BIT);

    // Must come before gather(), whose drawables are culled and given their detail against this
    // volume.
    view_ = ViewVolume(vp, static_cast<float>(viewport_height));
    const glm::vec3 eye = cam->transform().position();
    gather(engine);
    // one batch per pass, shape and texture, all in one buffer
    struct Range {
        std::uint64_t key;
        std::size_t first, count;
        float nearest;  // squared metres from the eye to the batch's nearest instance
    };
    std::vector<Range> ranges;
    vertices_.clear();
    indices_.clear();
    for (auto& [k, list] : batches_) {
        if (list.empty() || ((k >> 48) == kShadow && !rs->blob_shadows)) continue;
        const std::size_t first = indices_.size();
        const Pass pass = static_cast<Pass>(k >> 48);
        // Outlines keep only the faces turned away from the eye, so the enlarged shell shows
        // around the shape instead of covering it. Shadow quads are kept from both sides.
        const Facing keep = pass == kShadow ? Facing::Both : pass == kOutlined ? Facing::Back : Facing::Front;
        // solid shapes nearest first: software GL then skips shading what a nearer one already hides
        if (pass == kOpaque)
            std::sort(list.begin(), list.end(), [&](const Instance& a, const Instance& b) {
                const glm::vec3 da = glm::vec3(a.model[3]) - eye, db = glm::vec3(b.model[3]) - eye;
                return glm::dot(da, da) < glm::dot(db, db);
            });
        // Bits 32 to 39 of the key hold the mesh kind and bits 40 to 46 the detail; the mask
        // leaves out bit 47.
        expand(list, meshes_[(k >> 32) & 0xff][(k >> 40) & 0x7f], keep, eye);
        // The front instance is the nearest only in sorted, opaque lists, and only their ranges
        // are ordered by this value below.
        const glm::vec3 d = glm::vec3(list.front().model[3]) - eye;
        ranges.push_back({k, first, indices_.size() - first, glm::dot(d, d)});
        instance_total_ += static_cast<int>(list.size());
    }
    // whole solid batches nearest first too, so the wide ground (its middle far off) comes after the figures
    const auto solid_end =
        std::find_if(ranges.begin(), ranges.end(), [](const Range& r) { return (r.key >> 48) != kOpaque; });
    // Relies on batches_ yielding the opaque keys first, since solid_end is the first range of
    // another pass. Those later ranges keep their key order.
    std::stable_sort(ranges.begin(), solid_end,
                     [](const Range& a, const Range& b) { return a.nearest < b.nearest; });
    // Bound before the uploads because binding an element buffer changes whichever vertex array is
    // current.
    glBindVertexArray(vao_);
    upload(GL_ARRAY_BUFFER, vbo_, vbo_capacity_, vertices_.data(), vertices_.size() * sizeof(Vertex));
    upload(GL_ELEMENT_ARRAY_BUFFER, ebo_, ebo_capacity_, indices_.data(),
           indices_.size() * sizeof(std::uint32_t));

    for (const GlProgram* prog : {&cutout_, &lit_, &untextured_, &per_vertex_, &blob_}) {
        const GlProgram& p = *prog;
        p.use();
        glUniformMatrix4fv(p.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3fv(p.uniform("u_light_dir"), 1, glm::value_ptr(light_dir));
        glUniform3fv(p.uniform("u_light_color"), 1, glm::value_ptr(light_color));
        glUniform3fv(p.uniform("u_amb_sky"), 1, glm::value_ptr(rgb(rs->ambient_sky)));
        glUniform3fv(p.uniform("u_amb_ground"), 1, glm::value_ptr(rgb(rs->ambient_ground)));
        glUniform3fv(p.uniform("u_fog_color"), 1, glm::value_ptr(rgb(rs->fog_color)));
        glUniform3fv(p.uniform("u_cam"), 1, glm::value_ptr(eye));
        // Passes the start and one over the length, so 20 to 60 gives 0.025. The floor avoids
        // dividing by zero when both distances are equal.
        glUniform2f(p.uniform("u_fog"), rs->fog_start, 1.0f / std::max(rs->fog_end - rs->fog_start, 0.001f));
        glUniform1i(p.uniform("u_tex"), 0);
    }
    const GLuint white = textures_.white();
    const GlProgram* current = &lit_;
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // the view mirrors z, so faces wound counter-clockwise in the world arrive clockwise on screen
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    // the sky goes after the solid passes so the depth test skips every pixel they already covered
    bool sky_drawn = false;
    // draw_sky() switches program and vertex array, so both are set again for the ranges that
    // follow.
    const auto sky = [&] {
        draw_sky(vp, *rs, light_dir);
        sky_drawn = true;
        current->use();
        glBindVertexArray(vao_);
    };
    for (const Range& r : ranges) {
        const Pass pass = static_cast<Pass>(r.key >> 48);
        // Shadows and blended shapes mix with the colour already there, so the sky has to be
        // behind them first.
        if (pass >= kShadow && !sky_drawn) sky();
        switch (pass) {
            case kOpaque:
                glCullFace(GL_BACK);
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
            case kOutlined:
                // Must agree with the Back facing given to expand(), or GL would cull exactly the
                // triangles kept there.
                glCullFace(GL_FRONT);
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
            case kShadow:
            case kTransparent:
                glCullFace(GL_BACK);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces are still tested against solid depth but write none, so they do
                // not hide one another.
                glDepthMask(GL_FALSE);
                break;
        }
        if (pass == kShadow)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const auto tex = static_cast<GLuint>(r.key & 0xffffffffu);
        // the alpha test's discard keeps software GL from rejecting hidden pixels early: only holes need it;
        // the white texture multiplies by one, so those surfaces skip the fetch
        const bool cut = pass == kTransparent ? tex != white : textures_.has_holes(tex);
        const GlProgram* want = pass == kShadow             ? &blob_
                                : cut                       ? &cutout_
                                : tex != white              ? &lit_
                                : (r.key & kPerVertex) != 0 ? &per_vertex_
                                                            : &untextured_;
        if (want != current) {
            current = want;
            current->use();
        }
        glBindTexture(GL_TEXTURE_2D, tex);
        // The offset is in bytes: a batch starting at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.first * sizeof(std::uint32_t)));
        ++draw_calls_;
    }
    // Covers frames in which no shadow or blended batch triggered the sky.
    if (!sky_drawn) sky();
    // glClear obeys the depth mask, so leaving it off would stop the next frame's depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace cl
