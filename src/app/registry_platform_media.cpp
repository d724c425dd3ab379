/*
 * Adds the animation, audio and particle behaviour types to the shared BehaviourRegistry, so they
 * can be found by type name.
 */
#include "app/behaviour_registry.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_system.h"
#include "platform/scene/behaviour_registry.h"

namespace cl {

void register_platform_media_behaviours() {
    auto& r = BehaviourRegistry::instance();
    r.add<Animator>();
    r.add<AudioSource>();
    r.add<AudioListener>();
    r.add<ParticleSystem>();
}

}  // namespace cl
