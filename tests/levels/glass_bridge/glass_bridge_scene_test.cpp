// The glass bridge played headless on its real scenes: the hint, the pairs, taps and keys, the fall, the
// clock and the finish.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/level_sounds.h"
#include "levels/glass_bridge/level_4_cam.h"
#include "levels/glass_bridge/level_4_controller.h"
#include "levels/glass_bridge/level_4_glass.h"
#include "levels/glass_bridge/level_4_timer.h"
#include "levels/support/level_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/label.h"

namespace cl::test {
namespace {

// Drives the bridge by taps and keys and reads its state from the controller, the clock and the
// panels. Panels 2k and 2k + 1 of list_glasses form pair k, which is the numbering the helpers
// below rely on.
class GlassBridgeScene : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        load_services();
        // Written before a test loads its scene. The 10 coins are the base for the purse checks:
        // 60 after a win, still 10 after a loss. Tests that call restart() write the prefs they
        // need again.
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", 3);
        prefs().set_int("PlayerCoins", 10);
    }
    Level_4_Controller& bridge() { return the<Level_4_Controller>(); }
    Level_4_Timer& clock() { return the<Level_4_Timer>(); }
    Level_4_Glass& panel(int i) { return *bridge().list_glasses.at(static_cast<std::size_t>(i)); }
    // the panel of pair k that is safe (or breaks)
    Level_4_Glass& of_pair(int k, bool safe) {
        Level_4_Glass& a = panel(2 * k);
        // Returns the first panel when its safety matches what was asked, otherwise its partner:
        // with a breaking first panel, `safe` false gives that panel and true gives the other. It
        // depends on one safe panel a pair, and on the path having been drawn, which happens after
        // the start button.
        return (a.type == glass_type::true_glass) == safe ? a : panel(2 * k + 1);
    }
    glm::vec4 colour(Level_4_Glass& g) { return g.game_object().get_component<MeshRenderer>()->color; }
    // A shattered panel stays in the list with its renderer switched off, so this is also how
    // tests tell that it is gone.
    bool broken(Level_4_Glass& g) { return !g.game_object().get_component<MeshRenderer>()->enabled(); }
    // start button, intro pause and hint, until the first pair is offered
    void start_play(const std::string& scene = "GlassBridge") {
        load(scene);
        ASSERT_TRUE(press("Level_4_Ui.btn_start"));
        // The limit is generous because the hint takes tm seconds for a panel and so grows with
        // the length of the bridge.
        ASSERT_TRUE(run_until([&] { return bridge().game_run; }, 30.0));
    }
    // a click where the object appears through the level's camera
    void tap_on(GameObject& o) {
        // Projects the object's current position, so the click follows a camera that moves with
        // the player. The call uses up two frames, which timed tests have to allow for.
        const glm::vec3 p = bridge().cam->world_to_screen_point(o.transform().position());
        engine().input().pointer_down({p.x, p.y});
        frames(1);
        engine().input().pointer_up();
        frames(1);
    }
    std::string music() { return LevelSounds::Instance->audioSource->clip.name(); }
    // True as well when no jump ever began, so a test that needs to know whether a tap was taken
    // looks at in_air or actual_step too.
    bool landed() {
        return run_until([&] { return !bridge().in_air; }, 3.0);
    }
    // jumps the safe path up to (not including) pair `upto`
    void cross(int upto) {
        // With `upto` 2 it jumps pairs 0 and 1 and leaves pair 2 on offer; with 0 it does nothing.
        // Landing is awaited after a tap because a tap during a jump is ignored.
        for (int k = 0; k < upto; ++k) {
            tap_on(of_pair(k, true).game_object());
            ASSERT_TRUE(landed());
        }
    }
};

TEST_F(GlassBridgeScene, TheHintLightsEachSafePanelThenAllThenPlayOffersTheFirstPair) {
    load("GlassBridge");
    Level_4_Controller& c = bridge();
    ASSERT_TRUE(press("Level_4_Ui.btn_start"));
    // One second of intro pause plus a frame, after which the path is drawn and the first panel is
    // lit.
    run(1.0 + kFrame);
    ASSERT_EQ(static_cast<int>(c.list_true_glasses.size()), c.total_no_of_steps);
    for (int k = 0; k < c.total_no_of_steps; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NE(panel(2 * k).type, panel(2 * k + 1).type) << "exactly one safe panel a pair";
        EXPECT_EQ(c.list_true_glasses[static_cast<std::size_t>(k)].get(),
                  of_pair(k, true).game_object().get_component<MeshRenderer>());
        int lit = 0;
        // Counting the lit panels over the whole bridge shows that the previous one went dark
        // again when the next one lit.
        for (auto& g : c.list_glasses) lit += colour(*g) == c.mats[2] ? 1 : 0;
        EXPECT_EQ(lit, 1);
        EXPECT_EQ(colour(of_pair(k, true)), c.mats[2]);
        // a tap on the lit panel during the hint does nothing
        tap_on(of_pair(k, true).game_object());
        EXPECT_FALSE(c.in_air);
        // The tap above already took two frames, so the wait is shortened by them; otherwise the
        // loop would drift behind the hint and look at the wrong panel.
        run(c.tm - 2 * kFrame);
    }
    frames(2);
    for (auto& g : c.list_glasses)
        EXPECT_EQ(colour(*g), g->type == glass_type::true_glass ? c.mats[2] : c.mats[0]);
    EXPECT_FALSE(c.game_run);
    ASSERT_TRUE(run_until([&] { return c.game_run; }, 3.1));
    EXPECT_GT(engine().time().game, 3.0);
    // actual_step counts from 1, so 1 means that pair 0 is on offer; its two panels, indices 0 and
    // 1, carry the offer colour.
    EXPECT_EQ(c.actual_step, 1);
    for (int i = 0; i < static_cast<int>(c.list_glasses.size()); ++i)
        EXPECT_EQ(colour(panel(i)), i < 2 ? c.mats[1] : c.mats[0]) << i;
    EXPECT_TRUE(clock().active);
    EXPECT_TRUE(shown(ui().pausebutton));
    EXPECT_EQ(music(), "music_level_3");
}

TEST_F(GlassBridgeScene, TheSafePathVariesWithTheSeed) {
    std::set<std::vector<int>> paths;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        load("GlassBridge");
        // Seeded after the load and before the start button, because the path is drawn once the
        // start has been pressed; 1.1 seconds then take the test just past the intro.
        engine().random().seed_with(seed);
        ASSERT_TRUE(press("Level_4_Ui.btn_start"));
        run(1.1);
        std::vector<int> path;
        // The first panel of a pair says enough, as its partner is the opposite, so a path is one
        // 0 or 1 for a pair.
        for (int k = 0; k < bridge().total_no_of_steps; ++k)
            path.push_back(panel(2 * k).type == glass_type::true_glass);
        paths.insert(path);
    }
    // The set drops repeats, so five seeds may share one path by chance but no more.
    EXPECT_GE(paths.size(), 4u);
}

TEST_F(GlassBridgeScene, WalkingTheSafePathAndTappingTheFinishWins) {
    start_play();
    Level_4_Controller& c = bridge();
    // a panel of a later pair is not offered
    tap_on(of_pair(1, true).game_object());
    EXPECT_FALSE(c.in_air);
    cross(c.total_no_of_steps);
    EXPECT_TRUE(c.active_finish);
    EXPECT_TRUE(shown(c.finish_pos));
    for (auto& g : c.list_glasses) EXPECT_FALSE(g->is_active);
    // Read before the finish tap and compared again after the win panel, to show that the clock
    // stood still from the tap on.
    const float time_left = clock().total_time;
    tap_on(*c.finish_pos);
    EXPECT_FALSE(clock().active) << "the clock stops with the finish tap";
    ASSERT_TRUE(landed());
    const double landed_at = engine().time().game;
    EXPECT_FALSE(c.game_run);
    EXPECT_FALSE(c.cam_follow->is_active);
    EXPECT_EQ(music(), "sting_win");
    run(1.15);
    EXPECT_NEAR(glm::distance(c.my_cam->transform().position(), c.cam_pos_finish->transform().position()),
                0.0f, 1e-3f);
    for (auto& g : c.list_glasses) EXPECT_TRUE(broken(*g)) << "the bridge shatters behind the winner";
    ASSERT_TRUE(run_until([&] { return shown(c.win_panel); }, 4.0));
    // The delay runs from the landing, not from the tap, which is why the time is taken after
    // landed().
    EXPECT_NEAR(engine().time().game - landed_at, 4.0, 0.05);
    EXPECT_FLOAT_EQ(clock().total_time, time_left);
    run(5.5);
    // The 10 coins from SetUp plus 50 for the win, read once the panel has had time to pay.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 60);
    ASSERT_TRUE(press("UiManager.nextlvl"));
    ASSERT_TRUE(run_until_scene_change(3.0));
    EXPECT_EQ(scene(), "Dalgona");
}

TEST_F(GlassBridgeScene, ArrowKeysChooseThePanelsOfTheOfferedPair) {
    start_play();
    Level_4_Controller& c = bridge();
    for (int k = 0; k < 3; ++k) {
        Level_4_Glass& safe = of_pair(k, true);
        // Left or right is taken from where the two panels stand in the scene, not from their
        // order in the list.
        const bool right = safe.transform().position().x > of_pair(k, false).transform().position().x;
        engine().input().key_down(right ? "right" : "left");
        frames(1);
        engine().input().key_up(right ? "right" : "left");
        ASSERT_TRUE(landed());
        // After the jump on pair k the next pair is on offer, and counting from 1 that is k + 2:
        // the first jump moves the step from 1 to 2.
        EXPECT_EQ(c.actual_step, k + 2);
        EXPECT_NEAR(glm::distance(c.transform().position(), safe.pos_jumping->transform().position()), 0.0f,
                    1e-4f);
    }
}

TEST_F(GlassBridgeScene, AWrongPanelShattersOnlyItselfTheClockStopsAndTheLosePanelFollows) {
    start_play();
    Level_4_Controller& c = bridge();
    cross(2);
    // cross(2) used up pairs 0 and 1, so this is the breaking panel of the pair now on offer. The
    // jump still completes, and the fall starts from its landing.
    Level_4_Glass& wrong = of_pair(2, false);
    tap_on(wrong.game_object());
    ASSERT_TRUE(landed());
    const double fell_at = engine().time().game;
    EXPECT_TRUE(sound("fall1")->is_playing());
    EXPECT_EQ(music(), "sting_lose");
    EXPECT_FALSE(clock().active);
    EXPECT_FALSE(c.game_run);
    // With the body no longer kinematic, physics takes it over, and that is what makes the player
    // drop.
    EXPECT_FALSE(c.rb->is_kinematic);
    for (auto& g : c.list_glasses) EXPECT_EQ(broken(*g), g.get() == &wrong);
    EXPECT_TRUE(shown(wrong.break_glass));
    const float time_left = clock().total_time;
    run(1.0);
    EXPECT_LT(c.transform().position().y, -1.0f) << "the player falls";
    ASSERT_TRUE(run_until([&] { return shown(c.lose_panel); }, 3.5));
    EXPECT_NEAR(engine().time().game - fell_at, 4.0, 0.05);
    EXPECT_FALSE(shown(c.InGame_Panel));
    EXPECT_FLOAT_EQ(clock().total_time, time_left);
}

// How far the camera's near plane reaches from its position: the distance to a corner of the plane.
float near_plane_reach(const Camera& cam) {
    // t is half the plane's height at distance 1 and t * aspect half its width, so the corner lies
    // at near * sqrt(1 + t² + (t * aspect)²). A 90 degree view with aspect 0.5 and near 0.1 gives
    // 0.1 * sqrt(2.25) = 0.15.
    const float t = std::tan(glm::radians(cam.field_of_view) / 2.0f);
    const float aspect = Camera::kScreenWidth / Camera::kScreenHeight;
    return cam.near_clip * std::sqrt(1.0f + t * t + t * t * aspect * aspect);
}

// Half the extent of a mesh in its own space (box 1, capsule and cylinder 2 tall, plane 10 wide).
glm::vec3 mesh_half_extent(MeshKind kind) {
    switch (kind) {
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case MeshKind::Plane:
            return {5.0f, 0.0f, 5.0f};
        case MeshKind::Quad:
            return {0.5f, 0.5f, 0.0f};
        // The box and kinds without a case of their own count as a cube of side 1. A new mesh kind
        // of another size needs a case here, or boxes_near measures against the wrong box.
        default:
            return glm::vec3(0.5f);
    }
}

// Every shown mesh and box collider of the scene whose box (in its object's space) comes closer to the
// point than `clearance` metres; empty when the point is clear of them all.
std::vector<std::string> boxes_near(Engine& e, const glm::vec3& point, float clearance) {
    std::vector<std::string> out;
    const auto check = [&](const GameObject& o, const glm::vec3& half, const char* what) {
        const Transform& t = o.transform();
        // Clamping the point in the object's space gives the nearest point of its box: (2, 0.2, 0)
        // against a half extent of 0.5 becomes (0.5, 0.2, 0). The distance is then taken in world
        // space, so the object's scale counts. A point inside stays where it is and has distance
        // 0.
        const glm::vec3 local = glm::clamp(t.inverse_transform_point(point), -half, half);
        if (glm::distance(t.transform_point(local), point) < clearance)
            out.push_back(o.path() + " (" + what + ")");
    };
    for (const auto& o : e.objects()) {
        if (!o->active_in_hierarchy()) continue;
        // Disabled renderers are passed over, so a shattered panel no longer blocks the view. An
        // object can be listed twice, once for its mesh and once for its collider.
        if (const auto* r = o->get_component<MeshRenderer>(); r && r->enabled())
            check(*o, mesh_half_extent(r->kind()), "mesh");
        if (const auto* b = o->get_component<BoxCollider>(); b && b->enabled())
            check(*o, b->size / 2.0f, "collider");
    }
    return out;
}

// From the step onto a breaking panel (or the clock's end) to the lose panel, the camera never looks from
// inside the bridge, the platforms, the shards or the floor far below.
TEST_F(GlassBridgeScene, AFallNeverPutsTheCameraInsideTheScenery) {
    struct Case {
        const char* scene;
        int level;
        int pair;       // the pair whose breaking panel is taken
        bool time_out;  // the clock runs out there instead
    };
    const Case cases[] = {{"GlassBridge", 3, 0, false},     {"GlassBridge", 3, 3, false},
                          {"GlassBridge", 3, 6, false},     {"GlassBridge", 3, 2, true},
                          {"GlassBridgeLong", 7, 0, false}, {"GlassBridgeLong", 7, 11, false},
                          {"GlassBridgeLong", 7, 5, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.scene) + " pair " + std::to_string(k.pair) +
                     (k.time_out ? " time out" : ""));
        restart();
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", k.level);
        start_play(k.scene);
        cross(k.pair);
        if (k.time_out) {
            // One unit left and a tick timer already full make the next frame the last tick, so
            // the time runs out at this spot without waiting for the clock.
            clock().total_time = 1.0f;
            clock().timer = clock().max_time;
        } else {
            tap_on(of_pair(k.pair, false).game_object());
        }
        const Camera* cam = Camera::main_camera();
        ASSERT_NE(cam, nullptr);
        // Used as the clearance: a box farther from the camera than the corner of its near plane
        // cannot be cut by that plane.
        const float reach = near_plane_reach(*cam);
        float lowest = cam->transform().position().y;
        int seen = 0;
        bool clear = true;
        // Ends at the first contact, at the lose panel or after 600 frames, so a panel that does
        // not come cannot hang the test and one bad fall does not report itself frame after frame.
        while (clear && !shown(ui().losepanel) && seen < 600) {
            frames(1);
            ++seen;
            const glm::vec3 at = cam->transform().position();
            lowest = std::min(lowest, at.y);
            for (const std::string& b : boxes_near(engine(), at, reach)) {
                ADD_FAILURE() << "frame " << seen << " of the fall: the camera at (" << at.x << ", " << at.y
                              << ", " << at.z << ") cuts into " << b;
                clear = false;
            }
        }
        // After a contact the loop stopped early and the panel is not due yet, so the remaining
        // checks would only add misleading failures.
        if (!clear) continue;
        ASSERT_TRUE(shown(ui().losepanel));
        // Makes sure the player really dropped during the watch; a camera that keeps clear of the
        // scenery proves little if nobody fell.
        EXPECT_LT(bridge().transform().position().y, -20.0f) << "the player fell far below";
        EXPECT_GT(lowest, 0.0f) << "the camera stays above the deck";
    }
}

TEST_F(GlassBridgeScene, TheClockCountsDownAndAtZeroEverythingShatters) {
    start_play();
    Level_4_Timer& t = clock();
    const float start = t.total_time;
    EXPECT_EQ(t.text_timer->text, "30");
    run(3.2);  // a tick every max_time, plus the frame the tick itself takes
    // Three whole ticks fit into the 3.2 seconds, which takes the label from 30 to 27.
    EXPECT_FLOAT_EQ(t.total_time, start - 3.0f);
    EXPECT_EQ(t.text_timer->text, "27");
    ASSERT_TRUE(run_until([&] { return !t.active; }, 40.0));
    EXPECT_EQ(t.text_timer->text, "0");
    EXPECT_EQ(music(), "sting_lose");
    // Running out of time breaks the safe panels too, unlike a wrong step, which breaks just the
    // panel stepped on.
    for (auto& g : bridge().list_glasses) EXPECT_TRUE(broken(*g));
    EXPECT_FALSE(bridge().rb->is_kinematic);
    const double at = engine().time().game;
    ASSERT_TRUE(run_until([&] { return shown(ui().losepanel); }, 4.0));
    // The panel comes 3.5 seconds after the clock's end, half a second sooner than after a wrong
    // panel.
    EXPECT_NEAR(engine().time().game - at, 3.5, 0.05);
    EXPECT_FALSE(shown(ui().winpanel));
}

TEST_F(GlassBridgeScene, TheLongBridgeHasMorePairsAndLessClockPerPair) {
    load("GlassBridge");
    const int pairs = bridge().total_no_of_steps;
    // total_time counts ticks and max_time is the length of one, so their product is the clock in
    // seconds, shared here among the pairs.
    const float per_pair = clock().total_time * clock().max_time / static_cast<float>(pairs);
    load("GlassBridgeLong");
    // At least one and a half times the pairs, written without fractions: a short bridge of 8
    // pairs would ask for 12 or more.
    EXPECT_GE(bridge().total_no_of_steps * 2, pairs * 3);
    EXPECT_LT(clock().total_time * clock().max_time / static_cast<float>(bridge().total_no_of_steps),
              per_pair);
    EXPECT_EQ(bridge().total_no_of_steps * 2, static_cast<int>(bridge().list_glasses.size()));
}

TEST_F(GlassBridgeScene, TheLongBridgeCanBeCrossedInTimeByOneWhoRemembers) {
    prefs().set_int("level", 7);
    start_play("GlassBridgeLong");
    cross(bridge().total_no_of_steps);
    tap_on(*bridge().finish_pos);
    ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 8.0));
    // The crossing has to leave more than five ticks, so the level stays winnable for a player a
    // little slower than this one.
    EXPECT_GT(clock().total_time, 5.0f);
}

// The whole bridge without a pointer: the arrow keys (or the pad) pick each pair, and after the last pair
// Up, the D-pad's up or the pad's A jumps onto the finish; before that the key does nothing.
TEST_F(GlassBridgeScene, TheKeyboardAndThePadCrossTheBridgeAndReachTheFinish) {
    struct Case {
        const char* scene;
        int level;
        const char* finish_key;
    };
    const Case cases[] = {
        {"GlassBridge", 3, "up"}, {"GlassBridge", 3, "pad_up"}, {"GlassBridgeLong", 7, "pad_a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.finish_key);
        restart();
        load_services();
        prefs().set_int("firsttime", 0);
        prefs().set_int("level", c.level);
        start_play(c.scene);
        const auto key = [&](const char* name) {
            engine().input().key_down(name);
            frames(1);
            engine().input().key_up(name);
            frames(1);
        };
        key(c.finish_key);
        ASSERT_TRUE(landed());
        // The finish key came before the first jump, so the step must still be 1 and the loop can
        // start from pair 0.
        EXPECT_EQ(bridge().actual_step, 1) << "no finish while pairs are left";
        for (int k = 0; k < bridge().total_no_of_steps; ++k) {
            Level_4_Glass& safe = of_pair(k, true);
            key(safe.transform().position().x > of_pair(k, false).transform().position().x ? "right"
                                                                                           : "left");
            ASSERT_TRUE(landed());
        }
        ASSERT_TRUE(bridge().active_finish);
        key(c.finish_key);
        ASSERT_TRUE(landed());
        // The marker is hidden once the player has jumped onto it, which tells this win apart from
        // one reached without the jump.
        EXPECT_FALSE(shown(bridge().finish_pos)) << "jumped onto it";
        ASSERT_TRUE(run_until([&] { return shown(ui().winpanel); }, 8.0));
        EXPECT_FALSE(shown(ui().losepanel));
    }
}

// One tap, one jump: a second tap while the first jump is in the air is ignored.
TEST_F(GlassBridgeScene, ADoubleTapJumpsOnce) {
    start_play();
    Level_4_Controller& c = bridge();
    tap_on(of_pair(0, true).game_object());
    EXPECT_TRUE(c.in_air);
    tap_on(of_pair(0, true).game_object());
    // The left key tries the other way of asking for a jump while the player is still in the air,
    // so the guard has to hold for taps and keys alike.
    engine().input().key_down("left");
    frames(1);
    engine().input().key_up("left");
    ASSERT_TRUE(landed());
    // Extra time for a jump that had been stored up to show itself; the step would then read 3.
    run(0.6);
    EXPECT_EQ(c.actual_step, 2) << "the second pair is offered, not the third";
    EXPECT_TRUE(c.game_run);
}

// The clock reaching zero ends play: a jump in the air then never lands on the finish.
TEST_F(GlassBridgeScene, TimeUpDuringTheLastJumpLosesOnly) {
    start_play();
    Level_4_Controller& c = bridge();
    cross(c.total_no_of_steps - 1);
    tap_on(of_pair(c.total_no_of_steps - 1, true).game_object());
    // Makes sure the jump is still under way when the clock is brought to its last tick below.
    ASSERT_TRUE(c.in_air);
    clock().total_time = 1.0f;
    clock().timer = clock().max_time;
    frames(1);
    EXPECT_FALSE(c.game_run);
    // Long enough for the jump to have ended, so a landing that still opened the finish would show
    // here.
    run(1.0);
    EXPECT_FALSE(c.active_finish);
    EXPECT_FALSE(shown(c.finish_pos));
    run(9.0);
    EXPECT_TRUE(shown(ui().losepanel));
    EXPECT_FALSE(shown(ui().winpanel));
    // The 10 coins from SetUp are untouched: a lost run pays nothing even though the last safe
    // panel had been chosen.
    EXPECT_EQ(prefs().get_int("PlayerCoins", 0), 10);
}

TEST_F(GlassBridgeScene, OnceTheFinishIsTappedTheClockNoLongerDecides) {
    start_play();
    Level_4_Controller& c = bridge();
    cross(c.total_no_of_steps);
    tap_on(*c.finish_pos);
    clock().total_time = 1.0f;
    clock().timer = clock().max_time;
    run(6.0);
    EXPECT_TRUE(shown(ui().winpanel));
    EXPECT_FALSE(shown(ui().losepanel));
    // The clock was one tick from its end and six seconds went by, so an unchanged value shows
    // that it stopped counting at the finish tap.
    EXPECT_FLOAT_EQ(clock().total_time, 1.0f);
}

class GlassBridgeDebugKeys : public GlassBridgeScene, public ::testing::WithParamInterface<bool> {
protected:
    EngineConfig config() override {
        // Starts from the fixture's own configuration, so the two runs differ in the debug flag
        // alone.
        EngineConfig c = GlassBridgeScene::config();
        c.debug = GetParam();
        return c;
    }
};

// On a desktop keyboard Z would win at once and K skip pairs: they are aids of debug runs only.
TEST_P(GlassBridgeDebugKeys, ZAndKWorkOnlyInDebugRuns) {
    const bool debug = GetParam();
    start_play();
    Level_4_Controller& c = bridge();
    engine().input().key_down("k");
    frames(1);
    engine().input().key_up("k");
    frames(1);
    // In a debug run K moves on from pair 0 to pair 1, so the step goes from 1 to 2; otherwise it
    // stays at 1.
    EXPECT_EQ(c.actual_step, debug ? 2 : 1);
    engine().input().key_down("z");
    frames(1);
    engine().input().key_up("z");
    frames(1);
    EXPECT_EQ(c.game_run, !debug);
    // Longer than the four seconds from a win to its panel, so a missing panel means that no win
    // took place.
    run(4.5);
    EXPECT_EQ(shown(ui().winpanel), debug);
}

INSTANTIATE_TEST_SUITE_P(DebugOrNot, GlassBridgeDebugKeys, ::testing::Bool());

// Bad designer data is refused when the scene loads, with the file, the object and the field.
class GlassBridgeData : public EngineTest {
protected:
    // Builds the JSON of one panel with the collider and the template it needs, so a refusal comes
    // from the controller's list and not from the panel.
    static std::string panel(const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "layer": "Glass", "components": [{"type": "BoxCollider"},
            {"type": "Level_4_Glass", "pref_pos_jump": "templates/Jump"}]})";
    }
    // a three-panel bridge whose controller lists `glasses` as `steps` pairs
    std::string load_error(const std::string& glasses, int steps) {
        // The three panels are in the scene whatever `glasses` says; only the list and the step
        // count vary from case to case.
        const std::string text = R"({"templates": [{"name": "Jump"}], "objects": [)" + panel("A") + "," +
                                 panel("B") + "," + panel("C") +
                                 R"(, {"name": "Finish", "children": [{"name": "Landing"}]},
            {"name": "Player", "components": [{"type": "Level_4_Controller", "mats": ["#ffffff", "#ffff00", "#00ff00"],
             "finish_pos": "Finish", "total_no_of_steps": )" +
                                 std::to_string(steps) + R"(, "list_glasses": )" + glasses + "}]}]}";
        // Gives the loader's message, or an empty string when the scene loads. An exception of
        // another type is not caught and fails the test.
        try {
            load_json(text);
        } catch (const SceneError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(GlassBridgeData, ABridgeThatDoesNotAddUpIsRefusedOnLoad) {
    struct Case {
        const char* what;
        const char* glasses;
        int steps;
        const char* message;
    };
    for (const Case& k : {
             Case{"an odd panel count", R"(["A", "B", "C"])", 1, "list_glasses: needs pairs"},
             Case{"a step count that does not match", R"(["A", "B"])", 2,
                  "total_no_of_steps: 2 does not match"},
             Case{"one panel twice in a pair", R"(["A", "A"])", 1,
                  "a pair needs two panels, exactly one of them safe"},
             Case{"a pair with a missing panel", R"(["A", null])", 1, "a pair needs two panels"},
         }) {
        SCOPED_TRACE(k.what);
        const std::string m = load_error(k.glasses, k.steps);
        // The message has to name the source, the object and the component before the field, so a
        // designer can find the entry to correct.
        EXPECT_NE(m.find("test scene: Player: Level_4_Controller"), std::string::npos) << m;
        EXPECT_NE(m.find(k.message), std::string::npos) << m;
    }
    // The control case: the same scene text with a valid list and count loads, so the refusals
    // above are due to the varied values alone.
    EXPECT_EQ(load_error(R"(["A", "B"])", 1), "") << "a sound bridge loads";
}

}  // namespace
}  // namespace cl::test
