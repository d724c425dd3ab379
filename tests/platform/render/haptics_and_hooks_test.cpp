// Haptic pulses, tap-object projection and the letterbox.
#include <gtest/gtest.h>

#include "app/scenario_hooks.h"
#include "platform/render/camera.h"
#include "platform/services/haptics.h"
#include "platform/window/window.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class HapticsTest : public EngineTest {};

TEST_F(HapticsTest, PulsesAreRecordedAndBecomeRumble) {
    auto* h = engine().system<Haptics>();
    ASSERT_NE(h, nullptr);
    std::vector<std::pair<float, int>> rumbles;
    // Keeps the low strength and the duration of each rumble; the middle argument is ignored.
    h->set_rumble([&](float low, float, int ms) { rumbles.push_back({low, ms}); });
    // The order here fixes the indices used below: 0 is the selection, 2 the failure.
    for (const char* t : {"selection", "success", "failure", "heavy"}) haptic_pulse(t);
    haptic_pulse("tickle");  // unknown: nothing felt, nothing recorded
    EXPECT_EQ(h->pulses(), (std::vector<std::string>{"selection", "success", "failure", "heavy"}));
    // Stops the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(rumbles.size(), 4u);
    EXPECT_GT(rumbles[2].first, rumbles[0].first);  // a failure shakes harder than a selection
    EXPECT_GT(rumbles[2].second, rumbles[0].second);
}

// Uses plain TEST rather than the engine fixture, so this test sets up no engine before the pulse.
TEST(HapticsNoEngine, PulseWithoutAnEngineDoesNothing) {
    EXPECT_NO_THROW(haptic_pulse("success"));
}

class TapObjectTest : public EngineTest {};

TEST_F(TapObjectTest, ProjectsThroughTheMainCamera) {
    // The camera sits at z -10 and sees towards +z: Ahead is 10 units in front of it, Behind 10
    // units at its back.
    load_json(R"({"objects": [
        {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Ahead", "position": [0, 0, 0]},
        {"name": "Right", "position": [2, 0, 0]},
        {"name": "Behind", "position": [0, 0, -20]}]})");
    glm::vec2 p;
    std::string err;
    ASSERT_TRUE(screen_point_of_object(engine(), "Ahead", p, err)) << err;
    // An object straight ahead lands in the middle of a 1080x1920 picture, half of each side.
    EXPECT_NEAR(p.x, 540.0f, 0.5f);
    EXPECT_NEAR(p.y, 960.0f, 0.5f);
    ASSERT_TRUE(screen_point_of_object(engine(), "Right", p, err)) << err;
    EXPECT_GT(p.x, 600.0f);  // +x shows on the right
    EXPECT_FALSE(screen_point_of_object(engine(), "Behind", p, err));
    EXPECT_NE(err.find("behind"), std::string::npos);
    EXPECT_FALSE(screen_point_of_object(engine(), "Nobody", p, err));
}

// The changes to First are checked with no frame in between, so the answer must be right at once;
// only the destroyed object is given a frame.
TEST_F(TapObjectTest, TheMainCameraFollowsCamerasShownHiddenAndDestroyed) {
    load_json(R"({"objects": [
        {"name": "First", "components": [{"type": "Camera"}]},
        {"name": "Second", "components": [{"type": "Camera"}]},
        {"name": "Side", "components": [{"type": "Camera", "main": false}]}]})");
    GameObject* first_object = engine().find("First");
    Camera* first = first_object->get_component<Camera>();
    Camera* second = engine().find("Second")->get_component<Camera>();
    EXPECT_EQ(Camera::main_camera(), first);
    frames(1);
    first_object->set_active(false);
    EXPECT_EQ(Camera::main_camera(), second) << "a hidden camera is not the main one";
    first_object->set_active(true);
    EXPECT_EQ(Camera::main_camera(), first) << "shown again, the first in scene order wins";
    first->set_enabled(false);
    EXPECT_EQ(Camera::main_camera(), second);
    first->set_enabled(true);
    // The camera stays enabled and its object active, so the field alone hands the role to Second.
    first->main = false;
    EXPECT_EQ(Camera::main_camera(), second) << "a camera taken off by its field";
    // With Second gone, First and Side remain, both with main false, so there is no camera left to
    // choose.
    engine().destroy(&second->game_object());
    frames(1);
    EXPECT_EQ(Camera::main_camera(), nullptr) << "the side camera never is the main one";
}

TEST(Letterbox, KeepsNineBySixteenCentred) {
    // Fractions are dropped: 1920x1080 gives a width of 1080 * 9 / 16 = 607.5, so 607, and a left
    // bar of (1920 - 607) / 2 = 656.5, so 656. For 540x1200 the height is 540 * 16 / 9 = 960, with
    // (1200 - 960) / 2 = 120 above.
    struct Case {
        int w, h;
        Viewport want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1920, 1080, {656, 0, 607, 1080}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall: bars top and bottom
    };
    for (const Case& c : cases) {
        const Viewport v = letterbox(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.want.h) << c.w << "x" << c.h;
    }
}

TEST(WindowSize, TheGamesPickFitsTheDesktopKeepingNineBySixteen) {
    // The height is settled first and the width follows from it, both rounded down: 972 * 9 / 16 =
    // 546.75 gives 546. On the 300 wide desktop the height is 300 * 16 / 9 = 533, and 533 * 9 / 16
    // = 299.8 gives 299, one less than the room there is. A zero desktop size leaves the request
    // as it was.
    struct Case {
        glm::ivec2 requested, bounds, want;
    } cases[] = {
        {{1080, 1920}, {3456, 1944}, {1080, 1920}},  // fits as it is
        {{1080, 1920}, {1728, 972}, {546, 972}},     // a 1080p desktop: scaled down to its height
        {{720, 1280}, {1728, 972}, {546, 972}},
        {{400, 800}, {1728, 972}, {450, 800}},    // not 9:16: the height decides
        {{1280, 720}, {1728, 972}, {405, 720}},   // landscape asks still give a portrait window
        {{1080, 1920}, {300, 2000}, {299, 533}},  // narrow desktop: its width decides
        {{1080, 1920}, {0, 0}, {1080, 1920}},     // desktop size unknown
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = fit_window_size(c.requested, c.bounds);
        EXPECT_EQ(got, c.want) << c.requested.x << "x" << c.requested.y << " in " << c.bounds.x << "x"
                               << c.bounds.y;
    }
}

}  // namespace
}  // namespace cl::test
