/*
 * Times building a navigation mesh and moving a crowd of agents over one. Both benchmarks take
 * their positions from Scatter, so the layout repeats from run to run. The first builds and frees
 * a mesh in each iteration; the second builds its mesh once before the loop, then advances the nav
 * system alone, without a full engine step.
 */
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_world.h"
#include "platform/scene/engine.h"

namespace {

// A fixed scatter of points in a square, the same every run.
struct Scatter {
    unsigned state = 12345u;
    float next(float half) {
        // Unsigned overflow wraps, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and become a value from -half up to, but not
        // including, half. With 12582912 and a half of 17: 0.75, then 0.5, then 8.5.
        return (static_cast<float>(state >> 8) / 16777216.0f * 2.0f - 1.0f) * half;
    }
};

cl::NavBox box_at(const glm::vec3& centre, const glm::vec3& size) {
    cl::NavBox b;
    b.pose = glm::translate(glm::mat4(1.0f), centre);
    b.size = size;
    return b;
}

// Navmesh of a 40 x 40 m arena floor with 20 box obstacles, as built at scene load.
void BM_NavMeshBuildArenaWithObstacles(benchmark::State& state) {
    // Centred at -0.1 with a height of 0.2, the floor has its top at y = 0, where the obstacles
    // stand.
    const std::vector<cl::NavBox> floor{box_at({0, -0.1f, 0}, {40, 0.2f, 40})};
    std::vector<cl::NavBox> obstacles;
    Scatter s;
    // Braced values are evaluated left to right, so x is drawn before z whatever the compiler.
    for (int i = 0; i < 20; ++i) obstacles.push_back(box_at({s.next(17), 1, s.next(17)}, {1.5f, 2, 1.5f}));
    const cl::NavBuildSettings settings;
    for (auto _ : state) {
        std::string error;
        dtNavMesh* mesh = cl::build_nav_mesh(floor, obstacles, settings, error);
        if (!mesh) state.SkipWithError(error.c_str());
        // The caller owns the mesh, so it is freed in each iteration and the freeing is part of
        // the time.
        dtFreeNavMesh(mesh);
    }
}
BENCHMARK(BM_NavMeshBuildArenaWithObstacles)->Unit(benchmark::kMillisecond);

// One frame of 100 agents crossing a 40 x 40 m floor, each given a new destination when it arrives.
void BM_NavAgentsFrame(benchmark::State& state) {
    cl::EngineConfig config;
    config.seeded = true;
    cl::Engine engine(config);
    auto* nav = engine.add_system<cl::NavWorld>(engine);
    cl::GameObject* floor = engine.create_object("Floor");
    floor->transform().set_position({0, -0.1f, 0});
    floor->add_component<cl::NavMeshSurface>()->size = {40, 0.2f, 40};
    Scatter s;
    std::vector<cl::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        cl::GameObject* o = engine.create_object("Agent" + std::to_string(i));
        o->transform().set_position({s.next(18), 0, s.next(18)});
        agents.push_back(o->add_component<cl::NavMeshAgent>());
    }
    // Runs after the floor surface is added, since the mesh is built from it.
    if (!nav->rebuild()) state.SkipWithError("no navmesh");
    long retargets = 0;
    for (auto _ : state) {
        for (cl::NavMeshAgent* a : agents)
            if (!a->has_path() || a->velocity() == glm::vec3(0.0f) || a->remaining_distance() < 1.0f) {
                a->set_destination({s.next(18), 0, s.next(18)});
                ++retargets;
            }
        nav->animate(1.0f / 60.0f);
    }
    state.counters["retargets"] = static_cast<double>(retargets);
}
BENCHMARK(BM_NavAgentsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
