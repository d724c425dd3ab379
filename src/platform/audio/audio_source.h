#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/fields.h"

namespace cl {

// A loaded sound: 16-bit PCM mono samples and their rate.
struct AudioClipData {
    std::string name;
    int sample_rate = 44100;
    std::vector<std::int16_t> samples;
    // a clip measured for a run that plays no sound has no samples: how many it would have
    std::size_t unheld_frames = 0;
    std::size_t frames() const { return samples.empty() ? unheld_frames : samples.size(); }
    float length() const { return sample_rate > 0 ? static_cast<float>(frames()) / sample_rate : 0.0f; }
    // the loudest sample, 0..1 of full scale (measured once)
    float peak() const;
    unsigned buffer = 0;          // the output's buffer id, 0 until uploaded
    mutable float peak_ = -1.0f;  // -1 until measured
};

// A reference to a clip by name (listed in assets/audio/clips.json); prints as its name.
struct AudioClip {
    std::shared_ptr<AudioClipData> data;
    explicit operator bool() const { return static_cast<bool>(data); }
    const std::string& name() const;
    float length() const { return data ? data->length() : 0.0f; }
    // a clip from the current engine's clip library; empty when unknown
    static AudioClip find(const std::string& name);
};

// Plays one clip at a time with its own volume and pitch.
class AudioSource : public Behaviour {
    CL_BEHAVIOUR(AudioSource)
public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; a 1 s clip at pitch 2 lasts 0.5 s
    bool loop = false;
    bool play_on_awake = true;
    bool mute = false;

    void play();  // from the beginning
    void stop();
    void pause();
    void unpause();
    bool is_playing() const;
    float time() const;  // seconds into the clip

    void describe(Fields& f) override;
    void inspect(json& out) const override;
    void on_enable() override;
    void on_disable() override;
    void awake() override;
    void on_destroy() override;

    int voice = -1;  // owned by the audio system

private:
    bool played_on_awake_ = false;
};

// The ears of the scene: where 3D sound is heard from, and the master volume.
class AudioListener : public Behaviour {
    CL_BEHAVIOUR(AudioListener)
public:
    static float master_volume();
    static void set_master_volume(float v);
};

template <>
struct FieldTraits<AudioClip> {
    static void read(const json& j, AudioClip& v, const FieldContext&);
    static json write(const AudioClip& v);
    static void copy(const AudioClip& s, AudioClip& d, const FieldContext&) { d = s; }
};

}  // namespace cl
