/*
 * Holds the GLSL for world surfaces and for the sky behind them. Surfaces arrive already in world
 * space, so their vertex stage only projects, and the fragment stage draws a blob, an unlit colour
 * or a lit and fogged one. Light wraps a little past the edge: a face at right angles to it still
 * gets 0.25 / 1.25 = 0.2. Fog eases in and out between its two distances, so a quarter of the way
 * gives about 0.16.
 */
#include "platform/render/world_shaders.h"

namespace cl {

// Software GL pays on the main thread for every value a vertex carries: three of them, uv riding in the w's.
const char* const kWorldLitVs = R"(#version 330 core
layout(location=0) in vec4 a_pos_u;
layout(location=1) in vec4 a_nrm_v;
layout(location=2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec4 v_world_u; out vec4 v_nrm_v; out vec4 v_color;
void main() {
    v_world_u = a_pos_u; v_nrm_v = a_nrm_v; v_color = a_color;
    gl_Position = u_view_proj * vec4(a_pos_u.xyz, 1.0);
})";
// a zero normal marks an unlit surface; only textures with holes test alpha, since discarding pixels keeps
// software GL from skipping hidden ones before shading them
const char* const kWorldLitFs = R"(
in vec4 v_world_u; in vec4 v_nrm_v; in vec4 v_color;
uniform sampler2D u_tex;
uniform bool u_blob;
uniform vec3 u_light_dir, u_light_color, u_amb_sky, u_amb_ground, u_fog_color, u_cam;
uniform vec2 u_fog;
out vec4 o_color;
void main() {
    vec2 uv = vec2(v_world_u.w, v_nrm_v.w);
    if (u_blob) {  // blob shadow: a soft dark disc
        float d = length(uv - vec2(0.5)) * 2.0;
        o_color = vec4(0.1, 0.09, 0.12, 0.38 * (1.0 - smoothstep(0.35, 1.0, d)));
        return;
    }
    vec4 base = v_color * texture(u_tex, uv);
#ifdef ALPHA_TEST
    if (base.a < 0.02) discard;
#endif
    vec3 col = base.rgb;
    float len2 = dot(v_nrm_v.xyz, v_nrm_v.xyz);
    if (len2 > 1e-8) {
        vec3 n = v_nrm_v.xyz * inversesqrt(len2);
        vec3 to_eye = u_cam - v_world_u.xyz;
        float dist = length(to_eye);
        float ndl = max((dot(n, -u_light_dir) + 0.25) / 1.25, 0.0);
        vec3 amb = mix(u_amb_ground, u_amb_sky, n.y * 0.5 + 0.5);
        float edge = 1.0 - max(dot(n, to_eye) / max(dist, 1e-4), 0.0);
        float rim = edge * edge * edge * 0.18;
        col = base.rgb * (amb * 0.62 + u_light_color * ndl * 0.62) + rim * u_amb_sky;
        float f = clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
        col = mix(col, u_fog_color, f * f * (3.0 - 2.0 * f));
    }
    o_color = vec4(col, base.a);
})";
// The three vertex numbers give (-1,-1), (3,-1) and (-1,3), one triangle large enough to cover the
// whole screen, so no vertex buffer is needed.
const char* const kWorldSkyVs = R"(#version 330 core
uniform mat4 u_inv_view_proj;
out vec3 v_dir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    // the ray from the near to the far plane is linear across the screen, so the corners are enough
    vec4 a = u_inv_view_proj * vec4(p, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(p, 1.0, 1.0);
    v_dir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else was
})";
// Above the horizon the blend is 1 - (1 - y)^5, so at y = 0.5 the colour is already 97% u_top.
// Below it, u_ground is reached in full at y = -0.25. The sun lies against the light direction:
// power 400 makes the small disc and power 12 the wide glow.
const char* const kWorldSkyFs = R"(#version 330 core
in vec3 v_dir;
uniform vec3 u_top, u_horizon, u_ground, u_light_dir;
out vec4 o_color;
void main() {
    vec3 d = normalize(v_dir);
    // powers by multiplication: far cheaper than pow() per pixel in software
    float up = 1.0 - max(d.y, 0.0), up2 = up * up;
    vec3 col = d.y > 0.0 ? mix(u_horizon, u_top, 1.0 - up2 * up2 * up) : mix(u_horizon, u_ground, min(-d.y * 4.0, 1.0));
    float s1 = max(dot(d, -u_light_dir), 0.0);
    float s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s128 = s64 * s64, s256 = s128 * s128;
    col += vec3(1.0, 0.95, 0.8) * (s256 * s128 * s16 * 0.8 + s8 * s4 * 0.18);
    o_color = vec4(col, 1.0);
})";

}  // namespace cl
