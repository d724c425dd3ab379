#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_output.h"
#include "platform/scene/engine_system.h"

namespace cl {

class Engine;

// The clip library and the output of one engine, and every audio source's voice. Playback follows the
// real clock, as a phone's sound goes on while the game is paused; volume and pitch changes reach the
// output once a frame, after late_update (and at once on play).
class AudioSystem : public EngineSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output, const std::filesystem::path& audio_dir);
    ~AudioSystem() override;

    AudioLibrary& library() { return library_; }
    AudioOutput& output() { return *output_; }

    void add(AudioSource& s);
    void play(AudioSource& s);
    void stop(AudioSource& s);
    void pause(AudioSource& s);
    void unpause(AudioSource& s);
    bool is_playing(const AudioSource& s) const;
    float time(const AudioSource& s) const;
    // stops the source and frees its voice
    void release(AudioSource& s);

    float master_volume() const { return master_; }
    void set_master_volume(float v);

    void late_frame(float dt, float real_dt) override;
    void object_destroyed(GameObject& o) override;
    // what the scene that went played is let go, so a run of levels keeps the current one's sounds only
    void scene_loaded() override;

private:
    struct Entry {
        Ref<AudioSource> source;
        int voice = -1;
        float gain = -1.0f, pitch = -1.0f;
        bool loop = false;
    };
    Entry* entry_of(const AudioSource& s);
    void sync(Entry& e, AudioSource& s, bool force);
    void catch_up();
    // keeps the summed output below -1 dBFS: the master gain comes down while the playing voices, each at
    // its clip's loudest sample, could add up to more (`starting` counts as playing)
    void limit_mix(const Entry* starting = nullptr);

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    AudioLibrary library_;
    std::vector<Entry> entries_;
    float master_ = 1.0f;
    float mix_scale_ = 1.0f;  // 1, or less while the voices could add up past the ceiling
};

}  // namespace cl
