/*
 * Plays four countdown clips one second apart whenever the component is enabled, then a whistle if
 * wanted.
 */
#include "audio/countdown_audio.h"

#include "platform/log/log.h"
#include "platform/scene/fields.h"

namespace cl {

void CountdownAudio::describe(Fields& f) {
    f.field("countdownClips", countdownClips)
        .field("audioSource", audioSource)
        .field("playWhistle", playWhistle);
}

void CountdownAudio::on_enable() {
    start_routine(PlayCountdownSequence());
}

Routine CountdownAudio::PlayCountdownSequence() {
    if (countdownClips.size() < 4) {
        log::warning("Assign at least 4 countdown clips (3, 2, 1, go) in the array.");
        co_return;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (AudioSource* s = audioSource.get()) {
            s->clip = countdownClips[i];
            s->play();
        }
        // Also waits after the fourth clip, so the whistle comes about 4 seconds in, not over
        // "go".
        co_await wait_seconds(1);
    }
    // The fifth clip is optional: with exactly four, the sequence ends without a whistle or
    // warning.
    if (playWhistle && countdownClips.size() >= 5)
        if (AudioSource* s = audioSource.get()) {
            s->clip = countdownClips[4];
            s->play();
        }
}

}  // namespace cl
