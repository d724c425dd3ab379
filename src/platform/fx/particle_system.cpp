/*
 * Keeps a list of particles on the CPU: emit() appends to it, simulate() moves and ages what is
 * there and drops the dead, and draw() turns the rest into shapes. play() opens with a burst, and
 * simulate() then adds the steady stream and the bursts of later cycles. awake() joins the
 * EffectsSystem, whose generator supplies the random draws, so their number and order in emit()
 * decide whether a run replays the same.
 */
#include "platform/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/fx/effects_system.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace cl {
namespace {
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::play() {
    // A restart resets the timers but leaves live particles in flight; on_enable() calls clear()
    // first for a fresh start.
    playing_ = true;
    elapsed_ = 0.0f;
    carry_ = 0.0f;
    emit(burst_count);
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int n) {
    auto* fx = engine().system<EffectsSystem>();
    if (!fx || n <= 0) return;
    Random& rng = fx->random();
    const glm::vec3 origin = transform().position();
    const glm::quat rot = transform().rotation();
    // Past 180 degrees the cosine would rise again and narrow the cap, hence the clamp: 0 gives
    // straight up, 180 the whole sphere.
    const float cos_spread = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    for (int i = 0; i < n; ++i) {
        // uniform over the cap of directions within `spread` of the object's up
        const float c = rng.range(cos_spread, 1.0f);
        // c is the cosine of the angle from up, drawn evenly because a sphere's area grows evenly
        // with it; a spread of 60 draws from 0.5 to 1. The max keeps rounding from handing sqrt a
        // negative number.
        const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        const float phi = rng.range(0.0f, glm::two_pi<float>());
        const glm::vec3 dir = rot * glm::vec3(s * std::cos(phi), c, s * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = dir * speed;
        p.color = colors.empty()
                      ? glm::vec4(1.0f)
                      : colors[static_cast<std::size_t>(rng.range(0, static_cast<int>(colors.size())))];
        p.age = 0.0f;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 g(0.0f, -kGravity * gravity, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the step already moves with the new speed; swapping
        // the lines changes every trajectory.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Summed steps can land just under the lifetime; the tolerance drops the particle now rather
    // than a step later.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - 1e-6f; });

    // Returning only here lets live particles finish after stop().
    if (!playing_) return;
    elapsed_ += dt;
    carry_ += rate * dt;
    // The fraction carries over: a rate of 20 with steps of 0.125 s gives 2.5, so 2 come out and
    // 0.5 stays, then 3.0 gives 3.
    const int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(n);
    if (elapsed_ >= duration) {
        // A zero duration must not reach fmod, which would return NaN; it ends after its first
        // step even when looping.
        if (looping && duration > 0.0f) {
            // Keeps the overshoot so cycles don't drift: 1.25 s into a 1 s cycle resumes at 0.25.
            // A step spanning several cycles still gives one burst.
            elapsed_ = std::fmod(elapsed_, duration);
            emit(burst_count);  // each cycle opens with its burst
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::describe(Fields& f) {
    f.field("burst_count", burst_count)
        .field("rate", rate)
        .field("duration", duration)
        .field("looping", looping)
        .field("play_on_awake", play_on_awake)
        .field("lifetime", lifetime)
        .field("speed", speed)
        .field("spread", spread)
        .field("size", size)
        .field("gravity", gravity)
        .field("colors", colors)
        .field("playing", playing_);
}

void ParticleSystem::awake() {
    if (auto* fx = engine().system<EffectsSystem>()) fx->add(this);
}

void ParticleSystem::on_enable() {
    if (!play_on_awake) return;
    clear();
    play();
}

void ParticleSystem::draw(DrawList& out) const {
    int i = 0;
    DrawList::Shape s;
    for (const Particle& p : particles_) {
        // tumbling flakes that shrink through the last third of their life
        glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position);
        // The index offsets the angle, so flakes born together don't turn in unison.
        m = glm::rotate(m, p.age * 6.0f + static_cast<float>(i++), glm::normalize(glm::vec3(1, 0.7f, 0.3f)));
        // Full size up to half the lifetime, 0.75 at three quarters and 0.5 at the end.
        const float fade = p.lifetime > 0 ? std::clamp(1.5f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        s.model = glm::scale(m, glm::vec3(size * fade, size * fade, size * 0.3f * fade + 0.01f));
        s.color = p.color;
        out.shape(s);
    }
}

void ParticleSystem::inspect(json& out) const {
    out["playing"] = playing_;
    out["particles"] = particles_.size();
}

}  // namespace cl
