#pragma once
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/behaviour.h"

namespace cl {

// The countdown voice: three, two, one, go a second apart, then an optional whistle; again every time it is
// shown.
class CountdownAudio : public Behaviour {
    CL_BEHAVIOUR(CountdownAudio)
public:
    std::vector<AudioClip> countdownClips;  // 0..3: three, two, one, go; 4: the whistle
    Ref<AudioSource> audioSource;
    bool playWhistle = false;

    void describe(Fields& f) override;
    void on_enable() override;

private:
    Routine PlayCountdownSequence();
};

}  // namespace cl
