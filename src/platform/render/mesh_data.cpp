/*
 * Generates the vertices and indices of the primitive shapes. build_mesh picks the segment counts
 * for a detail level and then appends flat quads, surfaces of revolution and discs to one
 * MeshData. Each helper offsets its indices by the vertices already there, which lets a cylinder
 * be a side plus two caps. Faces meeting at a hard edge get separate vertices, because a vertex
 * holds just one normal.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace cl {

namespace {
constexpr float kPi = 3.14159265358979f;

// The corners are o, o+u, o+u+v and o+v. The normal is passed in, and the winding is chosen to
// agree with it, so callers may give u and v in either order. The Quad has u = +x, v = +y and n =
// -z: the cross product is +z, the dot product -1, and the second index order is used.
void add_quad(MeshData& m, glm::vec3 o, glm::vec3 u, glm::vec3 v, glm::vec3 n, glm::vec2 uv_scale = {1, 1}) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({o, n, {0, 0}});
    m.vertices.push_back({o + u, n, {uv_scale.x, 0}});
    m.vertices.push_back({o + u + v, n, {uv_scale.x, uv_scale.y}});
    m.vertices.push_back({o + v, n, {0, uv_scale.y}});
    // counter-clockwise when u x v points along n
    if (glm::dot(glm::cross(u, v), n) > 0)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void box(MeshData& m) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[a] * s;
            // u and v are the next two axes in cyclic order, so u x v points along the positive
            // axis for both signs; add_quad reverses the winding on the negative side. Six faces
            // give 24 vertices.
            const glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            add_quad(m, n * 0.5f - u * 0.5f - v * 0.5f, u, v, n);
        }
}

// a surface of revolution around y from a profile of (radius, y) points
void lathe(MeshData& m, const std::vector<glm::vec2>& profile, int segments, bool smooth = true) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The slope at a row comes from its two neighbours, or from one neighbour at either end of
        // the profile.
        glm::vec2 d = profile[std::min(r + 1, rows - 1)] - profile[std::max(r - 1, 0)];
        // Turns the slope a quarter turn to point outward: a profile going straight up, (0, 2),
        // gives (1, 0).
        glm::vec2 n2 = glm::normalize(glm::vec2(d.y, -d.x));
        if (!smooth) n2 = {1, 0};
        // The column at angle 0 is repeated at the full turn so that u ends at 1 and does not jump
        // back to 0 across the last segment. Ten segments therefore need 11 vertices per row,
        // which is the stride below.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({{profile[r].x * c, profile[r].y, profile[r].x * sn},
                                  glm::normalize(glm::vec3(n2.x * c, n2.y, n2.x * sn)),
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rows - 1)}});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + stride;
            // profile runs bottom to top, angle runs +x toward +z: outward faces need this order;
            // at a pole one triangle of the quad has no area and is left out
            if (profile[r].x > 0.0f) m.indices.insert(m.indices.end(), {a, b, a + 1});
            if (profile[r + 1].x > 0.0f) m.indices.insert(m.indices.end(), {a + 1, b, b + 1});
        }
}

// Rim vertices run from +x toward +z, which is clockwise seen from above, so an upward disc takes
// each rim pair in reverse.
void disc(MeshData& m, float y, float radius, bool up, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t i = base + 1 + static_cast<std::uint32_t>(s);
        if (up)
            m.indices.insert(m.indices.end(), {base, i + 1, i});
        else
            m.indices.insert(m.indices.end(), {base, i, i + 1});
    }
}
}  // namespace

// The list must keep the order of MeshKind, since the index found is cast to the enum. When
// nothing matches, out is left unchanged.
bool mesh_kind_from_name(const std::string& name, MeshKind& out) {
    static const char* names[] = {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"};
    for (int i = 0; i < static_cast<int>(MeshKind::Count); ++i)
        if (name == names[i]) {
            out = static_cast<MeshKind>(i);
            return true;
        }
    return false;
}

MeshData build_mesh(MeshKind kind, int detail) {
    // segments around and rings per half for each detail level, finest first
    const int d = std::clamp(detail, 0, kMeshDetails - 1);
    constexpr int kAround[] = {10, 8, 6, 4}, kSphereBands[] = {6, 5, 4, 3}, kCapsuleAround[] = {8, 6, 4, 3},
                  kCapsuleRings[] = {3, 2, 1, 1};
    const int around = kAround[d];
    MeshData m;
    switch (kind) {
        case MeshKind::Box:
            box(m);
            break;
        case MeshKind::Sphere: {
            const int bands = kSphereBands[d];
            std::vector<glm::vec2> p;
            for (int i = 0; i <= bands; ++i) {
                const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(bands);
                p.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
            // The computed cosine at the poles can be a tiny nonzero number. lathe compares the
            // radius with exactly 0 to drop the empty triangles, so it is set here. At detail 0
            // this leaves 100 triangles, not 120.
            p.front().x = p.back().x = 0.0f;
            lathe(m, p, around);
            break;
        }
        case MeshKind::Capsule: {
            const int rings = kCapsuleRings[d];
            std::vector<glm::vec2> p;
            // The lower half circle is centred at y = -0.5 and the upper at 0.5. Both include
            // their widest point, and the band lathe makes between those two is the straight side.
            // Three rings give 8 profile points.
            for (int i = 0; i <= rings; ++i) {
                const float a = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(rings);
                p.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
            }
            for (int i = 0; i <= rings; ++i) {
                const float a = kPi / 2 * static_cast<float>(i) / static_cast<float>(rings);
                p.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            p.front().x = p.back().x = 0.0f;
            lathe(m, p, kCapsuleAround[d]);
            break;
        }
        case MeshKind::Cylinder:
            lathe(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, around, false);
            disc(m, 1.0f, 0.5f, true, around);
            disc(m, -1.0f, 0.5f, false, around);
            break;
        case MeshKind::Cone:
            // The slope is the same at all three points, so the side normals do not change with
            // height.
            lathe(m, {{0.5f, -0.5f}, {0.25f, 0.0f}, {0.0f, 0.5f}}, around);
            disc(m, -0.5f, 0.5f, false, around);
            break;
        case MeshKind::Plane:
            // u runs along +z and v along +x so that u x v is +y. The uv range of 10 gives one
            // texture repeat per unit.
            add_quad(m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, {0, 1, 0}, {10, 10});
            break;
        case MeshKind::Quad:
            add_quad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            break;
        case MeshKind::Count:
            break;
    }
    return m;
}

}  // namespace cl
