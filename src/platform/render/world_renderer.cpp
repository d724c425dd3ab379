#include "platform/render/world_renderer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/character_rig.h"
#include "platform/render/doll_rig.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/engine.h"

namespace cl {

namespace {
const char* kLitVs = R"(#version 330 core
layout(location=0) in vec3 a_pos;
layout(location=1) in vec3 a_nrm;
layout(location=2) in vec2 a_uv;
layout(location=3) in vec4 a_color;
layout(location=4) in vec4 a_extra;
uniform mat4 u_view_proj;
out vec3 v_nrm; out vec3 v_world; out vec2 v_uv; out vec4 v_color; out vec4 v_extra;
void main() {
    v_nrm = a_nrm; v_world = a_pos; v_uv = a_uv; v_color = a_color; v_extra = a_extra;
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
})";
const char* kLitFs = R"(#version 330 core
in vec3 v_nrm; in vec3 v_world; in vec2 v_uv; in vec4 v_color; in vec4 v_extra;
uniform sampler2D u_tex;
uniform vec3 u_light_dir, u_light_color, u_amb_sky, u_amb_ground, u_fog_color, u_cam;
uniform vec2 u_fog;
out vec4 o_color;
void main() {
    if (v_extra.y > 0.5) {  // blob shadow: a soft dark disc
        float d = length(v_uv - vec2(0.5)) * 2.0;
        o_color = vec4(0.1, 0.09, 0.12, 0.38 * (1.0 - smoothstep(0.35, 1.0, d)));
        return;
    }
    vec4 tex = texture(u_tex, v_uv);
    vec4 base = v_color * tex;
    if (base.a < 0.02) discard;
    vec3 col = base.rgb;
    if (v_extra.x < 0.5) {
        vec3 n = normalize(v_nrm);
        float ndl = max((dot(n, -u_light_dir) + 0.25) / 1.25, 0.0);
        vec3 amb = mix(u_amb_ground, u_amb_sky, n.y * 0.5 + 0.5);
        vec3 view = normalize(u_cam - v_world);
        float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.18;
        col = base.rgb * (amb * 0.62 + u_light_color * ndl * 0.62) + rim * u_amb_sky;
        float f = clamp((distance(v_world, u_cam) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        col = mix(col, u_fog_color, f * f * (3.0 - 2.0 * f));
    }
    o_color = vec4(col, base.a);
})";
const char* kSkyVs = R"(#version 330 core
out vec2 v_ndc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
})";
const char* kSkyFs = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inv_view_proj;
uniform vec3 u_top, u_horizon, u_ground, u_light_dir;
out vec4 o_color;
void main() {
    vec4 a = u_inv_view_proj * vec4(v_ndc, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 col = d.y > 0.0 ? mix(u_horizon, u_top, 1.0 - pow(1.0 - d.y, 5.0)) : mix(u_horizon, u_ground, min(-d.y * 4.0, 1.0));
    float sun = max(dot(d, -u_light_dir), 0.0);
    col += vec3(1.0, 0.95, 0.8) * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.18);
    o_color = vec4(col, 1.0);
})";

glm::vec3 rgb(const glm::vec4& c) { return glm::vec3(c); }
}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures)
    : textures_(textures), lit_(kLitVs, kLitFs), sky_(kSkyVs, kSkyFs) {
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) meshes_[k] = build_mesh(static_cast<MeshKind>(k));
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, extra)));
    glGenVertexArrays(1, &sky_vao_);
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &sky_vao_);
}

namespace {
std::uint8_t unorm(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

void WorldRenderer::expand(const std::vector<Instance>& list, const MeshData& mesh) {
    for (const Instance& in : list) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        const glm::mat3 basis(in.model);
        const std::uint8_t c[4] = {unorm(in.color.r), unorm(in.color.g), unorm(in.color.b), unorm(in.color.a)};
        const std::uint8_t e[4] = {unorm(in.extra.x), unorm(in.extra.z), 0, 0};
        for (const MeshVertex& v : mesh.vertices) {
            Vertex out;
            out.normal = glm::normalize(basis * v.normal);
            out.position = glm::vec3(in.model * glm::vec4(v.position, 1.0f)) + out.normal * in.extra.y;
            out.uv = v.uv * glm::vec2(in.uv.z, in.uv.w) + glm::vec2(in.uv.x, in.uv.y);
            std::copy(c, c + 4, out.color);
            std::copy(e, e + 4, out.extra);
            vertices_.push_back(out);
        }
        for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
    }
}

void WorldRenderer::add_parts(const glm::mat4& world, const std::vector<RigPart>& parts, const glm::vec4* outline,
                              float width) {
    const GLuint white = textures_.white();
    for (const RigPart& p : parts) {
        const glm::mat4 m = world * p.local;
        push(kOpaque, p.mesh, white, {m, p.color, {0, 0, 1, 1}, {0, 0, 0, 0}});
        if (outline) push(kOutlined, p.mesh, white, {m, *outline, {0, 0, 1, 1}, {1, width, 0, 0}});
    }
}

void WorldRenderer::gather(Engine& engine) {
    for (auto& [k, list] : batches_) list.clear();
    const GLuint white = textures_.white();
    RenderSettings defaults;
    for (auto& owned : engine.objects()) {
        GameObject& o = *owned;
        if (o.destroyed() || !o.active_in_hierarchy()) continue;
        for (auto& c : o.components()) {
            if (!c->alive() || !c->enabled()) continue;
            Behaviour* b = c.get();
            const Outline* ol = nullptr;
            if (auto* mr = dynamic_cast<MeshRenderer*>(b)) {
                const glm::mat4& m = o.transform().local_to_world();
                const GLuint tex = mr->texture.empty() ? white : textures_.get(mr->texture);
                const Pass pass = mr->color.a < 0.999f ? kTransparent : kOpaque;
                const glm::vec4 uv{mr->texture_offset, mr->texture_scale};
                push(pass, mr->kind(), tex, {m, mr->color, uv, {mr->unlit ? 1.0f : 0.0f, 0, 0, 0}});
                ol = o.get_component_in_parent<Outline>();
                if (ol && ol->highlighted && ol->enabled())
                    push(kOutlined, mr->kind(), white, {m, ol->color, uv, {1, ol->width, 0, 0}});
            } else if (auto* rig = dynamic_cast<CharacterRig*>(b)) {
                parts_.clear();
                rig->build_parts(parts_);
                const glm::mat4& m = o.transform().local_to_world();
                ol = o.get_component<Outline>();
                const bool lit = ol && ol->highlighted && ol->enabled();
                add_parts(m, parts_, lit ? &ol->color : nullptr, lit ? ol->width : 0.0f);
                const glm::vec3 feet = o.transform().position();
                const float s = o.transform().lossy_scale().x;
                glm::mat4 sh = glm::translate(glm::mat4(1.0f), {feet.x, feet.y + 0.02f, feet.z});
                sh = glm::rotate(sh, glm::radians(90.0f), {1, 0, 0});
                sh = glm::scale(sh, glm::vec3(0.9f * s));
                push(kShadow, MeshKind::Quad, white, {sh, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}});
            } else if (auto* doll = dynamic_cast<DollRig*>(b)) {
                parts_.clear();
                doll->build_parts(parts_);
                add_parts(o.transform().local_to_world(), parts_, nullptr, 0.0f);
            } else if (auto* prop = dynamic_cast<PropRig*>(b)) {
                parts_.clear();
                prop->build_parts(parts_);
                add_parts(o.transform().local_to_world(), parts_, nullptr, 0.0f);
            } else if (std::string_view(b->type_name()) == ParticleSystem::kTypeName) {
                const auto* ps = static_cast<const ParticleSystem*>(b);
                int i = 0;
                for (const auto& p : ps->particles()) {
                    glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position);
                    m = glm::rotate(m, p.age * 6.0f + static_cast<float>(i++), glm::normalize(glm::vec3(1, 0.7f, 0.3f)));
                    const float fade = p.lifetime > 0 ? std::clamp(1.5f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
                    m = glm::scale(m, glm::vec3(ps->size * fade, ps->size * fade, ps->size * 0.3f * fade + 0.01f));
                    push(kOpaque, MeshKind::Box, white, {m, p.color, {0, 0, 1, 1}, {0, 0, 0, 0}});
                }
            }
        }
    }
}

void WorldRenderer::draw(Engine& engine, float aspect) {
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
    if (!cam) {
        glClearColor(0.12f, 0.13f, 0.18f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        view_proj_ = glm::mat4(1.0f);
        return;
    }
    const glm::mat4 vp = cam->projection_matrix(aspect) * cam->view_matrix();
    view_proj_ = vp;
    glClear(GL_DEPTH_BUFFER_BIT);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky_.use();
    glUniformMatrix4fv(sky_.uniform("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(vp)));
    glUniform3fv(sky_.uniform("u_top"), 1, glm::value_ptr(rgb(rs->sky_top)));
    glUniform3fv(sky_.uniform("u_horizon"), 1, glm::value_ptr(rgb(rs->sky_horizon)));
    glUniform3fv(sky_.uniform("u_ground"), 1, glm::value_ptr(rgb(rs->fog_color)));
    glUniform3fv(sky_.uniform("u_light_dir"), 1, glm::value_ptr(light_dir));
    glBindVertexArray(sky_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++draw_calls_;

    gather(engine);
    // one batch per pass, shape and texture, all in one buffer
    struct Range {
        std::uint64_t key;
        std::size_t first, count;
    };
    std::vector<Range> ranges;
    vertices_.clear();
    indices_.clear();
    for (auto& [k, list] : batches_) {
        if (list.empty() || ((k >> 40) == kShadow && !rs->blob_shadows)) continue;
        const std::size_t first = indices_.size();
        expand(list, meshes_[(k >> 32) & 0xff]);
        ranges.push_back({k, first, indices_.size() - first});
        instance_total_ += static_cast<int>(list.size());
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);

    lit_.use();
    glUniformMatrix4fv(lit_.uniform("u_view_proj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(lit_.uniform("u_light_dir"), 1, glm::value_ptr(light_dir));
    glUniform3fv(lit_.uniform("u_light_color"), 1, glm::value_ptr(light_color));
    glUniform3fv(lit_.uniform("u_amb_sky"), 1, glm::value_ptr(rgb(rs->ambient_sky)));
    glUniform3fv(lit_.uniform("u_amb_ground"), 1, glm::value_ptr(rgb(rs->ambient_ground)));
    glUniform3fv(lit_.uniform("u_fog_color"), 1, glm::value_ptr(rgb(rs->fog_color)));
    glUniform3fv(lit_.uniform("u_cam"), 1, glm::value_ptr(cam->transform().position()));
    glUniform2f(lit_.uniform("u_fog"), rs->fog_start, rs->fog_end);
    glUniform1i(lit_.uniform("u_tex"), 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // the view mirrors z, so faces wound counter-clockwise in the world arrive clockwise on screen
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    for (const Range& r : ranges) {
        const Pass pass = static_cast<Pass>(r.key >> 40);
        switch (pass) {
            case kOpaque: glCullFace(GL_BACK); glDisable(GL_BLEND); glDepthMask(GL_TRUE); break;
            case kOutlined: glCullFace(GL_FRONT); glDisable(GL_BLEND); glDepthMask(GL_TRUE); break;
            case kShadow:
            case kTransparent:
                glCullFace(GL_BACK);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
        }
        if (pass == kShadow) glDisable(GL_CULL_FACE); else glEnable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(r.key & 0xffffffffu));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.first * sizeof(std::uint32_t)));
        ++draw_calls_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace cl
