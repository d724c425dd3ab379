#include "app/engine_setup.h"

#include "platform/audio/audio_output.h"
#include "platform/scene/engine.h"

namespace cl {

void install_engine_systems(Engine& engine, bool headless) {
    // first, so they outlive every system that might call them
    install_services(engine);
    install_physics_systems(engine);
    install_media_systems(engine, headless);
    install_render_systems(engine, headless);
}

void install_engine_systems(Engine& engine, std::unique_ptr<AudioOutput> audio) {
    install_services(engine);
    install_physics_systems(engine);
    install_media_systems(engine, std::move(audio));
    install_render_systems(engine, true);
}

}  // namespace cl
