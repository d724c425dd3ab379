/*
 * Measures a physics step over a grid of kinematic boxes that code sways along x, with one trigger
 * zone among them. Each timed iteration moves the boxes and then steps the world, so the cost of
 * setting the positions is included. The zone's Counter tallies enters and exits, and the total is
 * reported at the end.
 */
#include <cmath>

#include <benchmark/benchmark.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace {

// Counts the trigger callbacks the boxes get, so the work cannot be skipped.
class Counter : public cl::Behaviour {
    CL_BEHAVIOUR(Counter)
public:
    static inline long events = 0;
    void on_trigger_enter(cl::Collider&) override { ++events; }
    void on_trigger_exit(cl::Collider&) override { ++events; }
};

// One physics step with 1,000 kinematic boxes moved by code each step and one trigger they pass through.
void BM_PhysicsStepKinematicBoxesAndTrigger(benchmark::State& state) {
    cl::EngineConfig config;
    config.seeded = true;
    cl::Engine engine(config);
    auto* world = engine.add_system<cl::PhysicsWorld>(engine);
    std::vector<cl::GameObject*> boxes;
    for (int i = 0; i < 1000; ++i) {
        cl::GameObject* o = engine.create_object("Box");
        // Rows of 32, two metres apart: box 33 lands at x = -30, z = -30, and box 999 at x = -18,
        // z = 30.
        o->transform().set_position(
            {static_cast<float>(i % 32) * 2.0f - 32.0f, 0.0f, static_cast<float>(i / 32) * 2.0f - 32.0f});
        o->add_component<cl::Rigidbody>()->is_kinematic = true;
        o->add_component<cl::BoxCollider>();
        boxes.push_back(o);
    }
    cl::GameObject* zone = engine.create_object("Zone");
    auto* trigger = zone->add_component<cl::BoxCollider>();
    trigger->size = {12.0f, 4.0f, 12.0f};
    trigger->is_trigger = true;
    zone->add_component<Counter>();
    // An untimed step, so that taking in 1,000 new boxes does not weigh on the loop.
    world->fixed_step(0.02f);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const float t = static_cast<float>(step) * 0.02f;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            glm::vec3 p = boxes[i]->transform().position();
            // The offsets add up: 0.1 m at most per step, with the angle growing by 0.02, makes a
            // sway about 10 m wide that repeats about every 314 steps. Adding i to the angle keeps
            // neighbours out of phase.
            p.x += 0.1f * std::sin(t + static_cast<float>(i));
            boxes[i]->transform().set_position(p);
        }
        world->fixed_step(0.02f);
    }
    benchmark::DoNotOptimize(Counter::events);
    state.counters["trigger_events"] = static_cast<double>(Counter::events);
}
BENCHMARK(BM_PhysicsStepKinematicBoxesAndTrigger)->Unit(benchmark::kMillisecond);

}  // namespace
