/*
 * Tests particle emission, ageing and repeatability by loading an effect from scene JSON, playing
 * it and stepping engine frames of 1/60 s. The tests read the live particle list directly: its
 * size shows what was emitted and what has died, and single particles show speed, direction,
 * colour and age. Playing and being alive are separate states, as particles can outlast the
 * emission.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/fx/particle_system.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // Loads a fresh scene on each call and leaves the effect idle, so a test can change its fields
    // before calling play.
    ParticleSystem* effect() {
        load_json(R"({"objects": [
            {"name": "Blood", "position": [0, 1, 0], "components": [{"type": "ParticleSystem",
                "burst_count": 25, "lifetime": 0.5, "speed": 4, "spread": 30, "gravity": 1,
                "colors": ["#ff0000", [0.5, 0, 0]], "play_on_awake": false}]}
        ]})");
        return engine().find("Blood")->get_component<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndTheParticlesLiveTheirLifetime) {
    ParticleSystem* p = effect();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->particles().empty());
    p->play();
    EXPECT_EQ(p->particles().size(), 25u);
    for (const auto& q : p->particles()) {
        EXPECT_TRUE(q.color == glm::vec4(1, 0, 0, 1) || q.color == glm::vec4(0.5f, 0, 0, 1));
        // within 30 degrees of up, at the given speed
        EXPECT_NEAR(glm::length(q.velocity), 4.0f, 1e-4f);
        // The upward share of the velocity is the cosine of its angle from up, so 30 degrees means
        // at least 0.866; the small slack is for rounding.
        EXPECT_GE(q.velocity.y / 4.0f, std::cos(glm::radians(30.0f)) - 1e-5f);
    }
    frames(1);
    EXPECT_FALSE(p->particles().empty());
    EXPECT_GT(p->particles()[0].position.y, 1.0f);  // flying up and out
    frames(28);                                     // 0.483 s
    EXPECT_EQ(p->particles().size(), 25u);
    // 31 frames in all are 0.517 s, just past the lifetime.
    frames(2);  // past 0.5 s
    EXPECT_TRUE(p->particles().empty());
    frames(40);  // the emission has ended (duration 1 s)
    EXPECT_FALSE(p->is_playing());
    EXPECT_FALSE(p->is_alive());

    nlohmann::json view = object_to_json(&p->game_object());
    EXPECT_EQ(view["playing"], false);
    EXPECT_EQ(view["particles"], 0);
}

TEST_F(ParticleSystemTest, RateLoopingAndStop) {
    ParticleSystem* p = effect();
    p->burst_count = 0;
    p->rate = 60.0f;
    // Far longer than the 90 frames run here, so no particle dies and the count shows emission
    // alone.
    p->lifetime = 10.0f;
    p->looping = true;
    // The 60 frames run past this duration, so a steady count also proves that looping keeps the
    // emission going.
    p->duration = 0.5f;
    p->play();
    frames(60);  // one a frame
    EXPECT_NEAR(static_cast<double>(p->particles().size()), 60.0, 1.0);
    EXPECT_TRUE(p->is_playing());
    p->stop();
    const std::size_t n = p->particles().size();
    frames(30);
    EXPECT_EQ(p->particles().size(), n);  // live ones finish, none are added
    p->clear();
    EXPECT_FALSE(p->is_alive());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // The return type is deduced without a reference, so the particles are copied out and the
    // first set outlives the restart.
    auto run_once = [&] {
        ParticleSystem* p = effect();
        p->play();
        frames(5);
        return p->particles();
    };
    const auto a = run_once();
    restart();
    const auto b = run_once();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
    }
}

TEST_F(ParticleSystemTest, PlaysOnEveryShowWhenPlayOnAwakeAndFreezesAtTimeScaleZero) {
    load_json(R"({"objects": [
        {"name": "Confetti", "components": [{"type": "ParticleSystem", "burst_count": 10, "lifetime": 2}]}
    ]})");
    auto* p = engine().find("Confetti")->get_component<ParticleSystem>();
    // The scene does not set play_on_awake, so the burst comes from its default on load.
    EXPECT_EQ(p->particles().size(), 10u);
    engine().set_time_scale(0.0f);
    const glm::vec3 at = p->particles()[0].position;
    frames(10);
    EXPECT_EQ(p->particles()[0].position, at);
    engine().set_time_scale(1.0f);
    frames(10);
    p->game_object().set_active(false);
    p->game_object().set_active(true);
    EXPECT_EQ(p->particles().size(), 10u);  // a fresh burst
    // The count alone could be the old burst, which is 10 frames into its 2 s; age 0 shows that
    // the particles are new.
    EXPECT_EQ(p->particles()[0].age, 0.0f);
}

}  // namespace
}  // namespace cl::test
