#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace cl {

// The primitive shapes the renderer draws; every one is centred on the origin and about 1 m across.
enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad, Count };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles wound counter-clockwise seen from outside, in GLM's right-handed object space.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// false when the name is none of "box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"
bool mesh_kind_from_name(const std::string& name, MeshKind& out);
// box 1x1x1; sphere diameter 1; capsule and cylinder 1 wide, 2 tall (like the usual primitives);
// cone 1 wide, 1 tall, base at -0.5; plane 10x10 facing +y; quad 1x1 facing -z.
// detail 0 is the finest; higher levels (up to kMeshDetails - 1) use fewer segments for far or small shapes.
constexpr int kMeshDetails = 4;
MeshData build_mesh(MeshKind kind, int detail = 0);

}  // namespace cl
