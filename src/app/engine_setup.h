#pragma once

#include <memory>

namespace cl {

class AudioOutput;
class Engine;

// Plugs the services (preferences, analytics, remote config) and the simulation systems (physics,
// navigation, animation, tweens, audio, particles) into an engine. Headless runs and tests get the
// simulated audio output.
void install_engine_systems(Engine& engine, bool headless);
// headless, with a given sound output (a loopback device that a test mixes itself)
void install_engine_systems(Engine& engine, std::unique_ptr<AudioOutput> audio);

// Each in its own file (engine_setup_<area>.cpp).
void install_services(Engine& engine);                      // preferences, analytics, remote config
void install_physics_systems(Engine& engine);               // physics world, navigation
void install_media_systems(Engine& engine, bool headless);  // animation, tweens, audio, particles
void install_media_systems(Engine& engine, std::unique_ptr<AudioOutput> out);  // null: the simulated output
void install_render_systems(Engine& engine, bool headless);  // renderer-side state (outline, world UI)

}  // namespace cl
