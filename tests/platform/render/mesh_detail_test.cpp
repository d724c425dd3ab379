// Primitive meshes at every detail level, the view volume that picks levels and culls, and mesh renderers
// following their mesh name.
#include <cmath>
#include <map>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/view_volume.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

const MeshKind kRound[] = {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Cone};

TEST(MeshDetail, EveryLevelIsClosedOutwardFacingAndCoarserThanTheLast) {
    for (MeshKind kind : kRound) {
        std::size_t previous = SIZE_MAX;
        for (int d = 0; d < kMeshDetails; ++d) {
            const MeshData m = build_mesh(kind, d);
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " detail " << d);
            ASSERT_FALSE(m.indices.empty());
            EXPECT_LT(m.indices.size(), previous);
            previous = m.indices.size();
            // the shapes are convex around the origin: every face points away from it and has area;
            // each edge, by position, is shared by exactly two faces running opposite ways (closed surface)
            std::map<std::pair<std::tuple<int, int, int>, std::tuple<int, int, int>>, int> edges;
            const auto key = [](const glm::vec3& p) {
                return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)),
                                       static_cast<int>(std::lround(p.y * 1e4f)),
                                       static_cast<int>(std::lround(p.z * 1e4f)));
            };
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const glm::vec3 a = m.vertices[m.indices[t]].position,
                                b = m.vertices[m.indices[t + 1]].position,
                                c = m.vertices[m.indices[t + 2]].position;
                const glm::vec3 n = glm::cross(b - a, c - a);
                EXPECT_GT(glm::length(n), 1e-6f) << "triangle " << t / 3 << " has no area";
                EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3 << " faces inward";
                const glm::vec3 tri[3] = {a, b, c};
                for (int e = 0; e < 3; ++e) ++edges[{key(tri[e]), key(tri[(e + 1) % 3])}];
            }
            for (const auto& [edge, count] : edges) {
                const auto back = edges.find({edge.second, edge.first});
                EXPECT_EQ(count, 1);
                EXPECT_TRUE(back != edges.end() && back->second == 1) << "open edge";
            }
        }
    }
    // flat shapes have one level: asking for a coarser one gives the same mesh
    EXPECT_EQ(build_mesh(MeshKind::Box, kMeshDetails - 1).indices.size(),
              build_mesh(MeshKind::Box).indices.size());
    EXPECT_EQ(build_mesh(MeshKind::Sphere, 99).indices.size(),
              build_mesh(MeshKind::Sphere, kMeshDetails - 1).indices.size());
}

TEST(ViewVolume, CullsWhatTheCameraCannotSeeAndMeasuresTheRestInPixels) {
    // eye at the origin looking down -z, 90 degrees tall, 960 pixels tall
    const glm::mat4 vp = glm::perspective(glm::radians(90.0f), 0.5625f, 0.3f, 100.0f);
    const ViewVolume view(vp, 960.0f);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {{0, 0, -10}, 0.5f, true},     // straight ahead
        {{0, 0, 10}, 0.5f, false},     // behind
        {{0, 0, 10}, 11.0f, true},     // behind, but big enough to reach into view
        {{20, 0, -10}, 0.5f, false},   // far to the side of a narrow portrait view
        {{6.0f, 0, -10}, 0.5f, true},  // half in at the right edge (half-width 5.6 m at 10 m)
        {{0, 0, -120}, 1.0f, false},   // past the far plane
        {{0, 0, -0.1f}, 0.1f, false},  // between the eye and the near plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.sees(c.centre, c.radius), c.seen) << c.centre.x << "," << c.centre.z;
    // a 1 m sphere 10 m ahead: half the view is 10 m tall there, 480 pixels
    EXPECT_NEAR(view.pixels({0, 0, -10}, 1.0f), 48.0f, 0.5f);
    EXPECT_NEAR(view.pixels({0, 0, -20}, 1.0f), 24.0f, 0.5f);
    EXPECT_GT(view.pixels({0, 0, 0}, 1.0f), 1e6f);  // around the eye: as large as it gets
}

using MeshRendererTest = EngineTest;

TEST_F(MeshRendererTest, ShapeFollowsTheMeshNameSetAfterItWasAdded) {
    auto* mr = engine().create_object("Thing")->add_component<MeshRenderer>();
    EXPECT_EQ(mr->kind(), MeshKind::Box);
    mr->mesh = "plane";
    EXPECT_EQ(mr->kind(), MeshKind::Plane);
    mr->mesh = "sphere";
    EXPECT_EQ(mr->kind(), MeshKind::Sphere);
    mr->mesh = "teapot";  // unknown names draw as a box (the scene check reports them)
    EXPECT_EQ(mr->kind(), MeshKind::Box);
}

}  // namespace
}  // namespace cl::test
