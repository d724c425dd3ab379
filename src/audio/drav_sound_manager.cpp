/*
 * Plays sound effects by name, with one audio source per table entry so that different effects can
 * overlap. awake claims the single instance and builds the sources; play, stop and volume calls on
 * an entry without a source do nothing. Other behaviours use the static calls, which forward to
 * the instance. Loudness is set when something asks for it, while update re-reads the mute switch
 * each frame and runs the window that raises the pitch of quick pickups.
 */
#include "audio/drav_sound_manager.h"

#include "audio/audio_switches.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/static_instance.h"
#include "platform/time/time.h"

namespace cl {

void Sounds::describe(Fields& f) {
    f.field("name", name)
        .field("volume", volume)
        .field("clip", clip)
        .field("pitch", pitch)
        .field("audio", audio);
}

void Drav_SoundManager::describe(Fields& f) {
    f.field("sounds", sounds).field("timer", timer).field("still_pitch", still_pitch);
}

void Drav_SoundManager::awake() {
    // A manager that loses the claim returns here, so it adds no sources of its own.
    if (!claim_instance_first_wins(instance, this, true)) return;
    const float saved = GetSavedVolume();
    for (Sounds& s : sounds) {
        // set up before it is attached, so it never plays by itself
        auto src = std::make_unique<AudioSource>();
        src->init_type_info(behaviour_type_info<AudioSource>());
        src->play_on_awake = false;
        src->clip = s.clip;
        src->volume = s.volume * saved;
        src->pitch = s.pitch;
        s.audio = static_cast<AudioSource*>(game_object().add_component(std::move(src)));
    }
    ApplySoundSwitch();
}

void Drav_SoundManager::ApplySoundSwitch() {
    const bool muted = !sound_switched_on(engine().require<PrefsStore>());
    for (Sounds& s : sounds)
        if (s.audio) s.audio->mute = muted;
}

// The first entry wins when names repeat. The pointer goes into the vector, so it must not be kept
// across a change of the table.
Sounds* Drav_SoundManager::find(const std::string& name) {
    for (Sounds& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void Drav_SoundManager::Play(const std::string& name) {
    Sounds* s = find(name);
    if (!s || !s->audio) return;
    if (name == "collect_cube") {
        if (still_pitch) {
            timer = 0.0f;
            // Each pickup inside the window restarts it and plays 0.01 higher: 1.00, 1.01, 1.02
            // and so on. The first pickup after the window closes starts at 1.00 again, whatever
            // pitch the table gives.
            s->audio->pitch += 0.01f;
        } else {
            s->audio->pitch = 1.0f;
            still_pitch = true;
        }
    }
    s->audio->play();
}

void Drav_SoundManager::sPlay(const std::string& name, float pitch) {
    Sounds* s = find(name);
    if (!s || !s->audio) return;
    // The pitch stays on the source, so a later Play of the same name keeps it.
    s->audio->pitch = pitch;
    s->audio->play();
}

void Drav_SoundManager::Stop(const std::string& name) {
    Sounds* s = find(name);
    if (s && s->audio) s->audio->stop();
}

void Drav_SoundManager::SetVolume(const std::string& name, float factor) {
    Sounds* s = find(name);
    // The factor takes the place of the table volume and lasts until the next UpdateVolume: saved
    // 0.5 with factor 0.4 gives 0.2.
    if (s && s->audio) s->audio->volume = GetSavedVolume() * factor;
}

void Drav_SoundManager::UpdateVolume() {
    const float saved = GetSavedVolume();
    for (Sounds& s : sounds)
        if (s.audio) s.audio->volume = saved * s.volume;
}

float Drav_SoundManager::GetSavedVolume() const {
    return engine().require<PrefsStore>().get_float(keys::MusicVolume, 1.0f);
}

void Drav_SoundManager::update() {
    ApplySoundSwitch();
    // The window stays open until timer passes one second of game time since the last pickup; the
    // next update then closes it.
    if (timer <= 1.0f && still_pitch) {
        timer += Time::delta_time();
    } else {
        still_pitch = false;
        timer = 0.0f;
    }
}

void Drav_SoundManager::play_if_present(const std::string& name) {
    if (auto* s = instance.get()) s->Play(name);
}

void Drav_SoundManager::play_pitched_if_present(const std::string& name, float pitch) {
    if (auto* s = instance.get()) s->sPlay(name, pitch);
}

void Drav_SoundManager::apply_sound_switch_if_present() {
    if (auto* s = instance.get()) s->ApplySoundSwitch();
}

void Drav_SoundManager::set_volume_if_present(const std::string& name, float factor) {
    if (auto* s = instance.get()) s->SetVolume(name, factor);
}

}  // namespace cl
