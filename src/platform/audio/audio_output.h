#pragma once
#include <memory>

#include "platform/audio/audio_source.h"

namespace cl {

// Where voices sound: OpenAL Soft, or a simulation that only keeps time. A voice plays one clip at a time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // a new voice id (>= 0)
    virtual int create_voice() = 0;
    virtual void release_voice(int voice) = 0;
    // starts the clip from its beginning
    virtual void play(int voice, const std::shared_ptr<AudioClipData>& clip, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void unpause(int voice) = 0;
    virtual void set_gain(int voice, float gain) = 0;    // 0..1
    virtual void set_pitch(int voice, float pitch) = 0;  // playback rate
    virtual void set_loop(int voice, bool loop) = 0;
    virtual bool is_playing(int voice) const = 0;  // false when paused or finished
    virtual float time(int voice) const = 0;       // seconds into the clip
    virtual void set_master_gain(float gain) = 0;  // the listener's volume, 0..1
    // the real (unscaled) clock reached `seconds`; outputs that keep their own time ignore it
    virtual void advance_to(double /*seconds*/) {}
    // lets go of its copies of the clips no voice plays or holds paused now
    virtual void release_unused() {}
    // false for an output that only keeps time: it needs no clip's samples
    virtual bool plays_sound() const { return true; }
};

}  // namespace cl
