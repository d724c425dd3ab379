#pragma once
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/fields.h"

namespace cl {

// One named clip of the effects table.
struct Sounds {
    std::string name;
    float volume = 1.0f;
    AudioClip clip;
    float pitch = 1.0f;
    Ref<AudioSource> audio;  // empty until the manager is created

    void describe(Fields& f);
};

// Plays the game's short effects by clip name, each scaled by the saved "MusicVolume".
class Drav_SoundManager : public Behaviour {
    CL_BEHAVIOUR(Drav_SoundManager)
public:
    static inline Ref<Drav_SoundManager> instance;

    std::vector<Sounds> sounds;
    float timer = 0.0f;
    bool still_pitch = false;

    void Play(const std::string& name);
    void sPlay(const std::string& name, float pitch);
    void Stop(const std::string& name);
    void SetVolume(const std::string& name, float factor);
    void UpdateVolume();
    float GetSavedVolume() const;
    // mutes every effect while the menu's Sound switch is off (their volumes stay as they are)
    void ApplySoundSwitch();

    // the calls other behaviours make: each does nothing when no manager exists
    static void play_if_present(const std::string& name);
    static void play_pitched_if_present(const std::string& name, float pitch);
    static void set_volume_if_present(const std::string& name, float factor);
    static void apply_sound_switch_if_present();

    void describe(Fields& f) override;
    void awake() override;
    void update() override;

private:
    Sounds* find(const std::string& name);
};

}  // namespace cl
