/*
 * Models playback as a position per voice, moved forward by the clock that the caller passes to
 * advance_to. Between two such calls a playing voice stands still, so results depend on the times
 * given and not on how fast the program runs. Voice ids are slots in a vector and are used again
 * after release.
 */
#include "platform/audio/simulated_audio_output.h"

#include <algorithm>
#include <cmath>

namespace cl {
namespace {
// clock sums of 1/60 s land a hair short of a clip's end
constexpr double kEps = 1e-6;
}  // namespace

// Returns nullptr for an id out of range or released, which turns commands into no-ops and queries
// into false or 0. The pointer holds only until create_voice grows the vector.
SimulatedAudioOutput::Voice* SimulatedAudioOutput::at(int v) {
    return v >= 0 && v < static_cast<int>(voices_.size()) && voices_[v].in_use ? &voices_[v] : nullptr;
}
const SimulatedAudioOutput::Voice* SimulatedAudioOutput::at(int v) const {
    return v >= 0 && v < static_cast<int>(voices_.size()) && voices_[v].in_use ? &voices_[v] : nullptr;
}

int SimulatedAudioOutput::create_voice() {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].in_use) {
            voices_[i] = Voice{};
            voices_[i].in_use = true;
            return static_cast<int>(i);
        }
    voices_.push_back(Voice{});
    voices_.back().in_use = true;
    return static_cast<int>(voices_.size() - 1);
}

void SimulatedAudioOutput::release_voice(int v) {
    if (Voice* x = at(v)) *x = Voice{};
}

void SimulatedAudioOutput::play(int v, const std::shared_ptr<AudioClipData>& clip, bool loop) {
    Voice* x = at(v);
    if (!x) return;
    x->clip = clip;
    x->loop = loop;
    x->position = 0.0;
    // A missing or empty clip never enters Playing, so a looping voice cannot run on a length of
    // 0.
    x->state = clip && clip->length() > 0.0f ? State::Playing : State::Stopped;
}

void SimulatedAudioOutput::stop(int v) {
    if (Voice* x = at(v)) {
        x->state = State::Stopped;
        x->position = 0.0;
    }
}
void SimulatedAudioOutput::pause(int v) {
    // Pausing a stopped voice leaves it stopped, so a later unpause cannot start it.
    if (Voice* x = at(v); x && x->state == State::Playing) x->state = State::Paused;
}
void SimulatedAudioOutput::unpause(int v) {
    if (Voice* x = at(v); x && x->state == State::Paused) x->state = State::Playing;
}
// Stored as given, without clamping, so gain() returns exactly what was passed.
void SimulatedAudioOutput::set_gain(int v, float g) {
    if (Voice* x = at(v)) x->gain = g;
}
void SimulatedAudioOutput::set_pitch(int v, float p) {
    if (Voice* x = at(v)) x->pitch = p;
}
void SimulatedAudioOutput::set_loop(int v, bool l) {
    if (Voice* x = at(v)) x->loop = l;
}
bool SimulatedAudioOutput::is_playing(int v) const {
    const Voice* x = at(v);
    return x && x->state == State::Playing;
}
float SimulatedAudioOutput::time(int v) const {
    const Voice* x = at(v);
    return x ? static_cast<float>(x->position) : 0.0f;
}
float SimulatedAudioOutput::gain(int v) const {
    const Voice* x = at(v);
    return x ? x->gain : 0.0f;
}
float SimulatedAudioOutput::pitch(int v) const {
    const Voice* x = at(v);
    return x ? x->pitch : 0.0f;
}

void SimulatedAudioOutput::advance_to(double seconds) {
    // The first call only sets the starting time; otherwise the clock's whole value would count as
    // elapsed.
    if (!clock_started_) {
        clock_started_ = true;
        now_ = seconds;
        return;
    }
    const double d = seconds - now_;
    now_ = seconds;
    if (d <= 0.0) return;
    for (Voice& x : voices_) {
        if (!x.in_use || x.state != State::Playing) continue;
        const double len = x.clip ? x.clip->length() : 0.0;
        // At pitch 2 a step of 0.1 s moves 0.2 s into the clip; a negative pitch counts as 0.
        x.position += d * std::max(0.0f, x.pitch);
        if (x.position < len - kEps) continue;
        if (x.loop && len > 0.0) {
            // Keeps the overshoot: in a 0.5 s loop, 0.58 becomes 0.08. A position a hair short of
            // the end passes through fmod unchanged, so the next line wraps it to 0.
            x.position = std::fmod(x.position, len);
            if (x.position > len - kEps) x.position = 0.0;
        } else {
            x.state = State::Stopped;
            x.position = 0.0;
        }
    }
}

}  // namespace cl
