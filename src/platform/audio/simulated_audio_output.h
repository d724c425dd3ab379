#pragma once
#include <vector>

#include "platform/audio/audio_output.h"

namespace cl {

// Plays nothing, keeps exact time: a voice finishes when the clock has run the clip's length / pitch.
// Paused voices do not advance; looping ones never finish.
class SimulatedAudioOutput : public AudioOutput {
public:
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
    void set_master_gain(float gain) override { master_ = gain; }
    void advance_to(double seconds) override;
    bool plays_sound() const override { return false; }

    float gain(int voice) const;
    float pitch(int voice) const;
    float master_gain() const { return master_; }

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<AudioClipData> clip;
        double position = 0.0;  // seconds into the clip
        float gain = 1.0f, pitch = 1.0f;
        bool loop = false, in_use = false;
        State state = State::Stopped;
    };
    Voice* at(int voice);
    const Voice* at(int voice) const;

    std::vector<Voice> voices_;
    double now_ = 0.0;
    bool clock_started_ = false;
    float master_ = 1.0f;
};

}  // namespace cl
