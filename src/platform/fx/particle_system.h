#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"

namespace cl {

// A burst or stream of simple particles (blood, confetti, needle sparks). Headless runs keep the state;
// the renderer draws the live particles.
class ParticleSystem : public Drawable {
    CL_BEHAVIOUR(ParticleSystem)
public:
    int burst_count = 30;
    float rate = 0.0f;      // particles per second while playing, besides the burst
    float duration = 1.0f;  // seconds of emission
    bool looping = false;
    bool play_on_awake = true;
    float lifetime = 1.0f;  // seconds
    float speed = 3.0f;     // m/s, in a random direction within `spread` degrees of the object's up
    float spread = 60.0f;
    float size = 0.1f;                            // metres
    float gravity = 1.0f;                         // multiplier of world gravity
    std::vector<glm::vec4> colors{{1, 1, 1, 1}};  // each particle takes one

    struct Particle {
        glm::vec3 position, velocity;
        glm::vec4 color;
        float age, lifetime;
    };

    void play();
    void stop();  // stops emitting; live particles finish
    void clear();
    bool is_playing() const { return playing_; }
    bool is_alive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // advances by dt seconds (the effects system calls it)
    void simulate(float dt);

    void describe(Fields& f) override;
    void awake() override;
    void on_enable() override;
    void inspect(json& out) const override;
    void draw(DrawList& out) const override;

private:
    void emit(int n);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f, carry_ = 0.0f;
};

}  // namespace cl
