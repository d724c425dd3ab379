/*
 * Forwards an AudioSource's calls to the engine's AudioSystem, which owns the voices and the
 * playback state. awake() registers the source, on_disable() stops it and on_destroy() gives its
 * voice back. In an engine without that system, playback calls do nothing and queries return false
 * or 0.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace cl {
namespace {

AudioSystem* audio_of(const Behaviour& b) {
    return b.engine().system<AudioSystem>();
}
// For the static listener calls, which have no component to take an engine from.
AudioSystem* current_audio() {
    Engine* e = Engine::current_or_null();
    return e ? e->system<AudioSystem>() : nullptr;
}
// the listener's volume in an engine without the audio system (a scene check)
struct SilentMaster {
    // Kept per engine through run_state(), so a volume that was set can still be read back.
    float volume = 1.0f;
};

}  // namespace

void AudioSource::play() {
    AudioSystem* sys = audio_of(*this);
    if (!sys) return;
    // Checked after the system lookup, so an engine without audio logs no warning.
    if (!is_active_and_enabled()) {
        log::warning("AudioSource on '" + game_object().path() + "': cannot play while disabled or hidden");
        return;
    }
    sys->play(*this);
}
void AudioSource::stop() {
    if (AudioSystem* sys = audio_of(*this)) sys->stop(*this);
}
void AudioSource::pause() {
    if (AudioSystem* sys = audio_of(*this)) sys->pause(*this);
}
void AudioSource::unpause() {
    if (AudioSystem* sys = audio_of(*this)) sys->unpause(*this);
}
bool AudioSource::is_playing() const {
    AudioSystem* sys = audio_of(*this);
    return sys && sys->is_playing(*this);
}
float AudioSource::time() const {
    AudioSystem* sys = audio_of(*this);
    return sys ? sys->time(*this) : 0.0f;
}

void AudioSource::describe(Fields& f) {
    f.field("clip", clip)
        .field("volume", volume)
        .field("pitch", pitch)
        .field("loop", loop)
        .field("play_on_awake", play_on_awake)
        .field("mute", mute);
}

void AudioSource::inspect(json& out) const {
    out["clip"] = clip ? json(clip.name()) : json(nullptr);
    out["playing"] = is_playing();
    out["volume"] = volume;
    out["pitch"] = pitch;
}

void AudioSource::awake() {
    if (AudioSystem* sys = audio_of(*this)) sys->add(*this);
}

void AudioSource::on_enable() {
    if (play_on_awake && !played_on_awake_) {
        // Set even when there is no clip: a source first enabled without one does not start by
        // itself on a later enable.
        played_on_awake_ = true;
        if (clip) play();
    }
}

void AudioSource::on_disable() {
    // The voice is stopped, not paused, so enabling again neither resumes it nor repeats the
    // automatic start.
    stop();
}

void AudioSource::on_destroy() {
    if (AudioSystem* sys = audio_of(*this)) sys->release(*this);
}

float AudioListener::master_volume() {
    if (AudioSystem* sys = current_audio()) return sys->master_volume();
    Engine* e = Engine::current_or_null();
    return e ? e->run_state<SilentMaster>().volume : 1.0f;
}

void AudioListener::set_master_volume(float v) {
    // Both branches limit the volume to 0..1; with no current engine the call has no effect.
    if (AudioSystem* sys = current_audio())
        sys->set_master_volume(v);
    else if (Engine* e = Engine::current_or_null())
        e->run_state<SilentMaster>().volume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace cl
