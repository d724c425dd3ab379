#include "app/engine_setup.h"

#include "platform/audio/audio_output.h"
#include "platform/scene/engine.h"
#include "platform/services/web_pages.h"

namespace cl {

void install_engine_systems(Engine& engine, bool headless) {
    // first, so they outlive every system that might call them
    install_services(engine);
    install_physics_systems(engine);
    install_media_systems(engine, headless);
    install_render_systems(engine, headless);
    // a headless run (a bot, a test) records the pages it would open and starts no browser
    if (headless) set_web_page_opener(engine, [](const std::string&) { return true; });
}

void install_engine_systems(Engine& engine, std::unique_ptr<AudioOutput> audio) {
    install_services(engine);
    install_physics_systems(engine);
    install_media_systems(engine, std::move(audio));
    install_render_systems(engine, true);
}

}  // namespace cl
