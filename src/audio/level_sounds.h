#pragma once
#include <functional>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"

namespace cl {

// The one background-music source: menu, shop and level tracks, win and lose stings.
class LevelSounds : public Behaviour {
    CL_BEHAVIOUR(LevelSounds)
public:
    static inline Ref<LevelSounds> Instance;

    Ref<AudioSource> audioSource;
    AudioClip mainMenuClip;
    AudioClip WinClip;
    AudioClip LoseClip;
    AudioClip characterSelectionClip;
    std::vector<AudioClip> levelClips;
    float savedVolume = 1.0f;

    void PlayMainMenuAudio();
    void PlayCharacterSelectionAudio();
    void PlayWinAudio();
    void PlayloseAudio();
    void PlayLevelAudio();
    void PlayAudioClip(const AudioClip& clip);
    void StopAudio();
    void ResumeAudio();
    void LoadVolume();

    // runs fn on the music player when there is one
    static void if_present(const std::function<void(LevelSounds&)>& fn);

    void describe(Fields& f) override;
    void awake() override;
    void update() override;
};

}  // namespace cl
