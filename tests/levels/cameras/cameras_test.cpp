/*
 * Checks the second follow camera, its intro flight and the billboards on small JSON scenes by
 * moving objects, running frames and comparing world positions and turns. The camera takes its
 * offset from the player at the start, then eases towards player plus offset in real time. The
 * intro works beside that follow: it flies to a start point, holds and glides back. Expected
 * numbers come from the positions in kFollow and kBillboards, so a change there changes the tests
 * too.
 */
#include <gtest/gtest.h>

#include "levels/cameras/billboards.h"
#include "levels/cameras/camfollow1.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class Cameras : public EngineTest {
protected:
    GameObject& obj(const char* path) { return *engine().find(path); }
    glm::vec3 pos(const char* path) { return obj(path).transform().position(); }
};

// A red-light player, a camera 6 m behind and above it, and the intro's start point.
constexpr const char* kFollow = R"({"objects": [
  {"name": "Player", "position": [0, 0, 0], "components": [{"type": "PlayerController"}]},
  {"name": "Start", "position": [0, 12, 20]},
  {"name": "Camera", "position": [0, 4, -6], "components": [
     {"type": "Camera"}, {"type": "camfollow1", "speed": 2.0, "Camerastartposition": "Start"}]}
]})";

TEST_F(Cameras, TheSecondFollowCameraFollowsInRealTimeEvenWhilePaused) {
    load_json(kFollow);
    // The first frame fixes the offset: camera (0, 4, -6) minus player (0, 0, 0).
    frames(1);
    EXPECT_EQ(obj("Camera").get_component<camfollow1>()->offset, glm::vec3(0, 4, -6));
    engine().set_time_scale(0.0f);
    // The follow target becomes (3, 0, 10) + (0, 4, -6) = (3, 4, 4), 10 further along z.
    obj("Player").transform().set_position({3, 0, 10});
    frames(1);
    // one real frame: 2 x 1/60 of the way
    EXPECT_NEAR(pos("Camera").z, -6.0f + 10.0f * 2.0f / 60.0f, 1e-3f);
    // Each frame leaves 1 - 2/60 of the gap, so 300 frames leave about 0.00004 of it.
    run(5.0);
    EXPECT_LT(glm::distance(pos("Camera"), glm::vec3(3, 4, 4)), 0.01f);
}

TEST_F(Cameras, WithoutARedLightPlayerTheSecondFollowCameraStaysPut) {
    load_json(R"({"objects": [{"name": "Camera", "position": [1, 2, 3], "components": [
        {"type": "Camera"}, {"type": "camfollow1"}]}]})");
    // The intro is started as well, with neither player nor start point, and has to leave the
    // camera alone.
    obj("Camera").get_component<camfollow1>()->initialCameraPos();
    run(15.0);
    EXPECT_EQ(pos("Camera"), glm::vec3(1, 2, 3));
}

TEST_F(Cameras, TheIntroFliesToTheStartPointHoldsThenGlidesBackToTheFollowPosition) {
    load_json(kFollow);
    frames(1);
    obj("Camera").get_component<camfollow1>()->initialCameraPos();
    run(1.0);
    const glm::vec3 half = pos("Camera");
    EXPECT_NEAR(half.y, 4.0f + 8.0f * 0.5f, 0.3f) << "half-way after 1 of 2 s";
    bool reached = false;
    for (int k = 0; k < 90 && !reached; ++k) {
        frames(1);
        // Looked at frame by frame with exact equality, because the follow pulls the camera off
        // the point again afterwards.
        reached = pos("Camera") == glm::vec3(0, 12, 20);
    }
    EXPECT_TRUE(reached) << "the flight ends exactly at the start point";
    run(3.9);
    // the follow goes on every frame: during the hold it already brings the camera back
    EXPECT_LT(pos("Camera").y, 6.0f);
    run(40.0);
    EXPECT_EQ(pos("Camera"), glm::vec3(0, 4, -6)) << "and placed exactly at the follow position";
}

TEST_F(Cameras, TheGlideEndsWhenThePlayerMovedDuringIt) {
    load_json(kFollow);
    frames(1);
    obj("Camera").get_component<camfollow1>()->speed = 0.1f;  // a slow follow leaves the glide the work
    obj("Camera").get_component<camfollow1>()->initialCameraPos();
    run(6.3);  // flight and hold over: the glide has begun
    for (int k = 0; k < 120; ++k) {
        // The player ends at z = 0.1 x 119 = 11.9, well away from where it stood when the glide
        // began.
        obj("Player").transform().set_position({0, 0, 0.1f * k});
        frames(1);
    }
    // At speed 0.1 a frame closes 0.1/60 of the gap; 5400 frames leave about 0.0001 of it, well
    // inside the 0.01 allowed.
    run(90.0);
    // nothing drags the camera back to where the player was when the glide began
    EXPECT_LT(glm::distance(pos("Camera"), pos("Player") + glm::vec3(0, 4, -6)), 0.01f);
}

// A camera looking down at 30 degrees and turned 40 degrees; a bar under a fighter.
constexpr const char* kBillboards = R"({"objects": [
  {"name": "Camera", "position": [0, 10, -10], "euler": [30, 40, 0], "components": [{"type": "Camera"}]},
  {"name": "Fighter", "position": [2, 0, 3], "euler": [0, 120, 0], "children": [
     {"name": "Facing", "position": [0, 2, 0], "components": [{"type": "CameraRotateCanvas"}]},
     {"name": "Upright", "position": [0, 2, 0], "components": [
        {"type": "CameraRotateCanvas", "BillboardX": false, "BillboardZ": false, "OffsetToCamera": 0.5}]},
     {"name": "Copy", "position": [0, 2.5, 0], "components": [{"type": "BillBoard"}]}]}
]})";

TEST_F(Cameras, BillboardsTurnTheWayTheCameraFaces) {
    load_json(kBillboards);
    frames(2);
    const Transform& cam = obj("Camera").transform();
    const Transform& facing = obj("Fighter/Facing").transform();
    EXPECT_LT(glm::distance(facing.forward(), cam.forward()), 1e-4f);
    EXPECT_LT(glm::distance(facing.position(), glm::vec3(2, 2, 3)), 1e-4f) << "no offset: it stays put";
    const Transform& upright = obj("Fighter/Upright").transform();
    // The fighter itself is turned 120 degrees, so 0 and 40 here show that the parent's turn is
    // left out.
    EXPECT_NEAR(upright.euler_angles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(upright.euler_angles().y, 40.0f, 1e-3f) << "only the turn about y is kept";
    const glm::vec3 pushed = glm::vec3(2, 2, 3) + upright.forward() * 0.5f;
    EXPECT_LT(glm::distance(upright.position(), pushed), 1e-4f);
    frames(3);
    EXPECT_LT(glm::distance(upright.position(), pushed), 1e-4f)
        << "the offset does not add up frame on frame";
    const glm::quat a = obj("Fighter/Copy").transform().rotation(), b = cam.rotation();
    // q and -q are the same rotation, so the dot product may come out as 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace cl::test
