#pragma once

namespace cl {

class Engine;

// Plugs the simulation systems (physics, navigation, animation, tweens, audio, particles) into an engine.
// Headless runs and tests get the simulated audio output.
void install_engine_systems(Engine& engine, bool headless);

}  // namespace cl
