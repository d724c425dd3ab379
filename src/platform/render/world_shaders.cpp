#include "platform/render/world_shaders.h"

namespace cl {

// Software GL shades the few thousand vertices on the main thread but every pixel on its raster threads, so
// whatever is the same across a face is worked out here. The meshes are flat-shaded: the light and the
// ambient of a face are its vertices' own, and both the eye vector and the normal's share of it are linear
// across a face, so interpolating them loses nothing. A zero normal marks an unlit surface.
const char* const kWorldFarLight = R"(
uniform vec3 u_amb_sky, u_fog_color;
uniform vec2 u_fog;  // start, 1 / (end - start)
// the sky's rim on a surface seen edge-on, then the fog of distance
vec3 rim_and_fog(vec3 col, float dist, float n_dot_eye) {
    float edge = 1.0 - max(n_dot_eye / max(dist, 1e-4), 0.0);
    float f = clamp((dist - u_fog.x) * u_fog.y, 0.0, 1.0);
    return mix(col + edge * edge * edge * 0.18 * u_amb_sky, u_fog_color, f * f * (3.0 - 2.0 * f));
}
)";
const char* const kWorldLitVs = R"(
layout(location=0) in vec4 a_pos_u;
layout(location=1) in vec4 a_nrm_v;
layout(location=2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec3 u_light_dir, u_light_color, u_amb_ground, u_cam;
out vec4 v_color;   // the vertex colour already lit
out vec4 v_eye;     // xyz: to the eye; w: the normal's part of it
out vec3 v_uv_lit;  // z: 1 lit, 0 unlit
void main() {
    vec3 n = a_nrm_v.xyz;
    vec3 to_eye = u_cam - a_pos_u.xyz;
    float lit = dot(n, n) > 1e-8 ? 1.0 : 0.0;
    float ndl = max((dot(n, -u_light_dir) + 0.25) / 1.25, 0.0);
    vec3 amb = mix(u_amb_ground, u_amb_sky, n.y * 0.5 + 0.5);
    vec3 light = lit > 0.5 ? amb * 0.62 + u_light_color * ndl * 0.62 : vec3(1.0);
    v_color = vec4(a_color.rgb * light, a_color.a);
#ifdef PER_VERTEX
    // on a shape up to a few hundred pixels wide rim and fog change too little over one face to show
    if (lit > 0.5) v_color.rgb = rim_and_fog(v_color.rgb, length(to_eye), dot(n, to_eye));
#endif
    v_eye = vec4(to_eye, dot(n, to_eye));
    v_uv_lit = vec3(a_pos_u.w, a_nrm_v.w, lit);
    gl_Position = u_view_proj * vec4(a_pos_u.xyz, 1.0);
})";
// Built with one of: TEXTURED (a texture fetch), ALPHA_TEST (textured, for textures with holes: discarding
// pixels keeps software GL from skipping hidden ones before shading them), BLOB (the soft shadow disc),
// PER_VERTEX (untextured and small on screen: all of it done by the vertices), or none (untextured).
const char* const kWorldLitFs = R"(
in vec4 v_color; in vec4 v_eye; in vec3 v_uv_lit;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
#if defined(PER_VERTEX)
    o_color = v_color;
#elif defined(BLOB)
    float d = length(v_uv_lit.xy - vec2(0.5)) * 2.0;
    o_color = vec4(0.1, 0.09, 0.12, 0.38 * (1.0 - smoothstep(0.35, 1.0, d)));
#else
#if defined(TEXTURED) || defined(ALPHA_TEST)
    vec4 base = v_color * texture(u_tex, v_uv_lit.xy);
#else
    vec4 base = v_color;
#endif
#ifdef ALPHA_TEST
    if (base.a < 0.02) discard;
#endif
    vec3 col = v_uv_lit.z > 0.5 ? rim_and_fog(base.rgb, length(v_eye.xyz), v_eye.w) : base.rgb;
    o_color = vec4(col, base.a);
#endif
})";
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
