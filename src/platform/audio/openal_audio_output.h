#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_output.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace cl {

// Sound through OpenAL Soft: one AL source per voice, one buffer per clip, 2D (no distance falloff).
class OpenALAudioOutput : public AudioOutput {
public:
    enum class Mode {
        Device,    // the default sound device; without one, a loopback device mixed and thrown away in time
        Loopback,  // a loopback device that only render() drives (tests)
    };
    explicit OpenALAudioOutput(Mode mode = Mode::Device, int loopback_rate = 44100);
    ~OpenALAudioOutput() override;
    OpenALAudioOutput(const OpenALAudioOutput&) = delete;
    OpenALAudioOutput& operator=(const OpenALAudioOutput&) = delete;

    // false when no device at all could be opened; every call is then a no-op
    bool ok() const { return context_ != nullptr; }
    // true on a loopback device (asked for, or the fallback when there is no sound card)
    bool loopback() const { return loopback_; }
    int sample_rate() const { return rate_; }
    // mixes `frames` mono float samples from a loopback device into out
    void render(float* out, int frames);

    int create_voice() override;
    void release_voice(int voice) override;
    void play(int voice, const std::shared_ptr<AudioClipData>& clip, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void unpause(int voice) override;
    void set_gain(int voice, float gain) override;
    void set_pitch(int voice, float pitch) override;
    void set_loop(int voice, bool loop) override;
    bool is_playing(int voice) const override;
    float time(int voice) const override;
    void set_master_gain(float gain) override;
    void advance_to(double seconds) override;
    void release_unused() override;
    // uploaded clips, whether their clip is still held or not
    std::size_t buffers() const { return buffers_.size() + retired_.size(); }

private:
    bool open_loopback(int rate);
    void make_current() const;
    unsigned source(int voice) const;
    unsigned buffer_for(const std::shared_ptr<AudioClipData>& clip);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    bool drain_ = false;  // fallback: mix in step with the clock so sources finish on time
    int rate_ = 44100;
    double clock_ = -1.0, carry_ = 0.0;
    std::vector<float> scratch_;
    std::vector<unsigned> sources_;  // 0 = free slot
    // deletes the buffer unless a source still has it; true when it went
    bool delete_buffer(unsigned id);
    // deletes the buffer and forgets it, unless a source still has it
    void drop_if_unheld(unsigned id);
    struct Buffer {
        std::weak_ptr<AudioClipData> clip;  // expired once the clip is gone: the address may come back
        unsigned id;
    };
    std::unordered_map<const AudioClipData*, Buffer> buffers_;
    std::vector<unsigned> retired_;  // buffers of gone clips that a source still held when they went
};

}  // namespace cl
