#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// A 20 x 20 m floor with a 12 m wall across the middle; an agent west of the wall.
constexpr const char* kWallScene = R"({"objects": [
    {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "NavMeshSurface", "size": [20, 0.2, 20]}]},
    {"name": "Wall", "position": [0, 1, 0], "components": [{"type": "NavMeshObstacle", "size": [1, 2, 12]}]},
    {"name": "Island", "position": [40, -0.1, 0], "components": [{"type": "NavMeshSurface", "size": [6, 0.2, 6]}]},
    {"name": "Walker", "position": [-5, 0, 0],
     "components": [{"type": "NavMeshAgent", "speed": 3.5, "stopping_distance": 1.0}]}
]})";

class NavTest : public EngineTest {
protected:
    // Both helpers look the object up on each call and dereference it unchecked, so a scene with a
    // "Walker" must be loaded first.
    NavMeshAgent& walker() { return *engine().find("Walker")->get_component<NavMeshAgent>(); }
    glm::vec3 walker_position() { return engine().find("Walker")->transform().position(); }
};

TEST_F(NavTest, AgentRoutesAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    load_json(kWallScene);
    ASSERT_TRUE(engine().system<NavWorld>()->has_mesh());
    const glm::vec3 goal{5, 0, 0};
    ASSERT_TRUE(walker().set_destination(goal));
    EXPECT_TRUE(walker().has_path());
    // around the wall's end (z = +-6, plus the agent's radius) rather than the 10 m straight line
    const float first = walker().remaining_distance();
    // From (-5, 0) to the wall's end at (0, 6) and on to (5, 0) is 2 * hypot(5, 6) = 15.6 m. The
    // wall's thickness and the agent's radius push the real path beyond that, and the 20 m limit
    // rules out a needless detour.
    EXPECT_GT(first, 2.0f * std::hypot(5.0f, 6.0f));
    EXPECT_LT(first, 20.0f);

    float last = first;
    int shrinking = 0, samples = 0;
    bool crossed_wall = false;
    // Ten seconds at 60 fps; a path under 20 m takes less than 6 s at 3.5 m/s, which leaves time
    // to stop.
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        const glm::vec3 p = walker_position();
        // The wall's own footprint: 1 m wide in x and 12 m long in z, both centred on the origin.
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) crossed_wall = true;
        // Sampled every half second, in which full speed covers 1.75 m, so a 0.5 m drop is a
        // modest demand. The last stretch is left out because the agent stops there.
        if (i % 30 == 29 && glm::distance(p, goal) > 1.5f) {
            const float now = walker().remaining_distance();
            ++samples;
            if (now < last - 0.5f) ++shrinking;
            last = now;
        }
    }
    EXPECT_FALSE(crossed_wall);
    EXPECT_GT(samples, 5);
    EXPECT_EQ(shrinking, samples);
    const glm::vec3 end = walker_position();
    EXPECT_LE(glm::distance(end, goal), 1.0f + 1e-3f);
    EXPECT_GT(glm::distance(end, goal), 0.5f);  // it stopped at the distance, not on the spot
    EXPECT_LE(walker().remaining_distance(), 1.0f + 1e-3f);
    EXPECT_LT(glm::length(walker().velocity()), 1e-3f);
    // Another half second shows that the agent stays put once it has arrived.
    frames(30);
    EXPECT_LT(glm::distance(walker_position(), end), 1e-3f);
}

// Without the corner cutting the walker still goes round the wall's end and stops at its distance; the
// value comes from the scene file.
TEST_F(NavTest, AWalkerThatCutsNoCornersStillGoesRoundTheWall) {
    std::string scene = kWallScene;
    const std::string agent = R"("type": "NavMeshAgent", )";
    scene.replace(scene.find(agent), agent.size(), agent + R"("optimize_path_visibility": false, )");
    load_json(scene);
    ASSERT_FALSE(walker().optimize_path_visibility);
    const glm::vec3 goal{5, 0, 0};
    ASSERT_TRUE(walker().set_destination(goal));
    bool crossed_wall = false;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        const glm::vec3 p = walker_position();
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) crossed_wall = true;
    }
    EXPECT_FALSE(crossed_wall);
    EXPECT_LE(glm::distance(walker_position(), goal), 1.0f + 1e-3f);
}

// Round the wall the path is far longer than the straight line: "within" must answer for the path, on
// every frame of the walk and the stop, whether or not the path was measured before it was asked.
TEST_F(NavTest, WithinAnswersForThePathNotTheStraightLine) {
    load_json(kWallScene);
    ASSERT_TRUE(walker().set_destination({5, 0, 0}));
    const float kDistances[] = {25.0f, 16.0f, 12.0f, 8.0f, 4.0f, 1.5f, 1.0f, 0.5f};
    int straight_shorter = 0;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        // one distance a frame, asked before anything measured the path, then again after
        const float d = kDistances[static_cast<std::size_t>(i) % std::size(kDistances)];
        const bool first = walker().remaining_within(d);
        const float path = walker().remaining_distance();
        EXPECT_EQ(first, path <= d) << "frame " << i << ", " << d << " m, path " << path;
        EXPECT_EQ(walker().remaining_within(d), path <= d) << "frame " << i << ", asked again";
        if (glm::distance(walker_position(), glm::vec3(5, 0, 0)) <= d && path > d) ++straight_shorter;
    }
    EXPECT_GT(straight_shorter, 0);  // the walk had frames where the straight line alone would answer wrong
    EXPECT_FALSE(engine().find("Walker")->get_component<NavMeshAgent>()->remaining_within(-1.0f));
}

TEST_F(NavTest, AgentMovesInGameTimeAndFacesItsWay) {
    load_json(kWallScene);
    ASSERT_TRUE(walker().set_destination({-5, 0, -8}));
    // The destination is already accepted here; only the passing of game time is held back.
    engine().set_time_scale(0.0f);
    frames(20);
    EXPECT_LT(glm::distance(walker_position(), glm::vec3(-5, 0, 0)), 0.01f);
    engine().set_time_scale(1.0f);
    frames(120);
    // Two seconds at 3.5 m/s would cover 7 m, so 3 m leaves room for speeding up.
    EXPECT_LT(walker_position().z, -3.0f);
    // heading south (-z): yaw 180
    EXPECT_NEAR(engine().find("Walker")->transform().euler_angles().y, 180.0f, 10.0f);
}

TEST_F(NavTest, UnreachableOrOffMeshDestinationsAreRefused) {
    load_json(kWallScene);
    EXPECT_FALSE(walker().set_destination({40, 0, 0}));   // another island
    EXPECT_FALSE(walker().set_destination({0, 0, 100}));  // nowhere near the floor
    EXPECT_FALSE(walker().has_path());
    // Infinity, not zero, stands for "no path", so a refused agent cannot be mistaken for one that
    // has arrived.
    EXPECT_TRUE(std::isinf(walker().remaining_distance()));
    // Warping places the agent directly and needs no path, so it works straight after the
    // refusals.
    EXPECT_TRUE(walker().warp({6, 0, 6}));
    EXPECT_LT(glm::distance(walker_position(), glm::vec3(6, 0, 6)), 0.1f);
}

TEST_F(NavTest, AgentsSentToOnePointKeepApart) {
    load_json(R"({"objects": [
        {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "NavMeshSurface", "size": [20, 0.2, 20]}]},
        {"name": "A", "position": [-6, 0, 1], "components": [{"type": "NavMeshAgent"}]},
        {"name": "B", "position": [-6, 0, -1], "components": [{"type": "NavMeshAgent"}]},
        {"name": "C", "position": [-7, 0, 0], "components": [{"type": "NavMeshAgent"}]}
    ]})");
    for (const char* n : {"A", "B", "C"})
        ASSERT_TRUE(engine().find(n)->get_component<NavMeshAgent>()->set_destination({5, 0, 0}));
    run(8.0);
    const glm::vec3 a = engine().find("A")->transform().position();
    const glm::vec3 b = engine().find("B")->transform().position();
    const glm::vec3 c = engine().find("C")->transform().position();
    for (float d : {glm::distance(a, b), glm::distance(b, c), glm::distance(a, c)}) EXPECT_GT(d, 0.8f);
    // Only one agent can stand on the goal itself, so the others must settle around it; 2.5 m is
    // the room they get.
    for (const glm::vec3& p : {a, b, c}) EXPECT_LT(glm::distance(p, glm::vec3(5, 0, 0)), 2.5f);
}

TEST_F(NavTest, NearestPointFindsTheFloorWithinReachAndNothingBeyond) {
    load_json(kWallScene);
    NavWorld& nav = *engine().system<NavWorld>();
    struct Case {
        glm::vec3 from;
        bool found;
        glm::vec3 at;  // where it lands when found
    };
    // the walkable floor ends half an agent radius inside the 10 m half width
    const Case cases[] = {
        {{-5, 0.3f, 3}, true, {-5, 0, 3}},     // over the floor
        {{-5, 0, 9.8f}, true, {-5, 0, 9.5f}},  // just off the edge: the small search
        {{-5, 0, 11}, true, {-5, 0, 9.5f}},    // off the edge, within reach: the wide search
        {{-5, 0, 12}, false, {}},              // beyond reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.z);
        glm::vec3 out{0.0f};
        ASSERT_EQ(nav.nearest_point(c.from, out), c.found);
        if (c.found) {
            EXPECT_LT(glm::distance(out, c.at), 0.3f);
        }
    }
}

TEST_F(NavTest, TheNearestPointIsAnsweredByTheMeshInPlaceForTheReachAsked) {
    load_json(kWallScene);
    NavWorld& nav = *engine().system<NavWorld>();
    const glm::vec3 off_edge{-5, 0, 12};
    glm::vec3 out{0.0f};
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        EXPECT_FALSE(nav.nearest_point(off_edge, out)) << "2.5 m off the walkable edge, 2 m of reach";
        ASSERT_TRUE(nav.nearest_point(off_edge, out, 3.0f)) << "the same point with more reach";
        EXPECT_LT(glm::distance(out, glm::vec3(-5, 0, 9.5f)), 0.3f);
    }
    // the floor moved 5 m north and the mesh made again: the same questions, new answers
    engine().find("Floor")->transform().set_position({0, -0.1f, 5});
    ASSERT_TRUE(nav.rebuild());
    ASSERT_TRUE(nav.nearest_point(off_edge, out)) << "now over the floor";
    EXPECT_LT(glm::distance(out, off_edge), 0.3f);
    ASSERT_TRUE(nav.nearest_point(off_edge, out, 3.0f));
    EXPECT_LT(glm::distance(out, off_edge), 0.3f);
}

TEST_F(NavTest, ADestinationFollowingAMovingTargetKeepsItsEndOnTheTarget) {
    // moved less than the repath distance, the path's end moves along; farther, a new search
    struct Case {
        float repath;
        float moved;
    };
    const Case cases[] = {{0.25f, 0.2f}, {0.25f, 0.3f}, {0.01f, 0.2f}, {0.25f, -0.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repath);
        SCOPED_TRACE(c.moved);
        load_json(kWallScene);
        walker().repath_distance = c.repath;
        ASSERT_TRUE(walker().set_destination({-5, 0, -8}));
        frames(10);
        const glm::vec3 moved{-5 + c.moved, 0, -8};
        ASSERT_TRUE(walker().set_destination(moved));
        EXPECT_LT(glm::distance(walker().destination(), moved), 0.02f);
        // an open floor: the path is the straight line
        EXPECT_NEAR(walker().remaining_distance(), glm::distance(walker_position(), moved), 0.05f);
    }
    // the agent still reaches a target that creeps by less than the distance each frame
    load_json(kWallScene);
    walker().repath_distance = 0.25f;
    glm::vec3 target{-5, 0, -8};
    for (int i = 0; i < 60 * 6; ++i) {
        if (i < 60) target.x += 0.02f;
        ASSERT_TRUE(walker().set_destination(target));
        frames(1);
    }
    EXPECT_LT(glm::distance(walker_position(), target), 1.0f + 0.25f + 1e-3f);
}

TEST_F(NavTest, TheCrowdMakesRoomForAgentsAddedBeyondTheScenes) {
    load_json(kWallScene);
    std::vector<NavMeshAgent*> added;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = engine().create_object("Extra_" + std::to_string(i));
        o->transform().set_position(
            {-8.0f + 0.8f * static_cast<float>(i % 5), 0.0f, -8.0f + 1.0f * static_cast<float>(i / 5)});
        added.push_back(o->add_component<NavMeshAgent>());
    }
    ASSERT_TRUE(walker().set_destination({-5, 0, 8}));
    for (NavMeshAgent* a : added) {
        EXPECT_GE(a->agent_index, 0);
        EXPECT_TRUE(a->set_destination({-3, 0, 5}));
    }
    run(6.0);
    EXPECT_LT(glm::distance(walker_position(), glm::vec3(-5, 0, 8)), 1.0f + 1e-3f)
        << "the first keeps its way";
    for (NavMeshAgent* a : added) EXPECT_GT(a->transform().position().z, -4.0f) << "each set off";
}

}  // namespace
}  // namespace cl::test
