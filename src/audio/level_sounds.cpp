/*
 * Runs all music through one audio source, so starting a clip replaces the one before it. The
 * named Play methods pick a clip and hand it to PlayAudioClip, which leaves a clip alone if it is
 * already playing. update re-reads the volume and the Music switch every frame, so a changed
 * preference takes effect without a call to this class.
 */
#include "audio/level_sounds.h"

#include "audio/audio_switches.h"
#include "base/level_slots.h"
#include "base/pref_keys.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"
#include "platform/scene/static_instance.h"

namespace cl {

void LevelSounds::describe(Fields& f) {
    f.field("audioSource", audioSource)
        .field("mainMenuClip", mainMenuClip)
        .field("WinClip", WinClip)
        .field("LoseClip", LoseClip)
        .field("characterSelectionClip", characterSelectionClip)
        .field("levelClips", levelClips)
        .field("savedVolume", savedVolume);
    f.action("PlayMainMenuAudio", &LevelSounds::PlayMainMenuAudio)
        .action("PlayCharacterSelectionAudio", &LevelSounds::PlayCharacterSelectionAudio)
        .action("PlayLevelAudio", &LevelSounds::PlayLevelAudio)
        .action("StopAudio", &LevelSounds::StopAudio)
        .action("ResumeAudio", &LevelSounds::ResumeAudio);
}

void LevelSounds::awake() {
    claim_instance_first_wins(Instance, this, true);
}

void LevelSounds::update() {
    LoadVolume();
}

void LevelSounds::PlayMainMenuAudio() {
    PlayAudioClip(mainMenuClip);
}
void LevelSounds::PlayCharacterSelectionAudio() {
    PlayAudioClip(characterSelectionClip);
}
void LevelSounds::PlayWinAudio() {
    PlayAudioClip(WinClip);
}
void LevelSounds::PlayloseAudio() {
    PlayAudioClip(LoseClip);
}

void LevelSounds::PlayLevelAudio() {
    const int index = stored_level_slot(engine().require<PrefsStore>());
    // The slot is 0..9, but the clip list may be shorter. A slot without a clip leaves the current
    // music as it is.
    if (index >= 0 && index < static_cast<int>(levelClips.size()))
        PlayAudioClip(levelClips[static_cast<std::size_t>(index)]);
}

void LevelSounds::PlayAudioClip(const AudioClip& clip) {
    AudioSource* src = audioSource.get();
    if (!src) return;
    // Asking again for the track that is playing must not restart it, for instance when two scenes
    // share it. Clips count as the same when they share their data; a stopped one is started
    // again.
    if (src->clip.data == clip.data && src->is_playing()) return;
    src->stop();
    src->clip = clip;
    src->play();
}

void LevelSounds::StopAudio() {
    if (AudioSource* src = audioSource.get(); src && src->is_playing()) src->stop();
}

void LevelSounds::ResumeAudio() {
    // Plays whatever clip the source last held, and leaves music that is already playing
    // untouched.
    if (AudioSource* src = audioSource.get(); src && !src->is_playing()) src->play();
}

void LevelSounds::LoadVolume() {
    savedVolume = engine().require<PrefsStore>().get_float(keys::GameVolume, 1.0f);
    if (AudioSource* src = audioSource.get()) {
        src->volume = savedVolume;
        // the menu's Music switch silences without moving the volume slider
        src->mute = !music_switched_on(engine().require<PrefsStore>());
    }
}

void LevelSounds::if_present(const std::function<void(LevelSounds&)>& fn) {
    if (auto* m = Instance.get()) fn(*m);
}

}  // namespace cl
