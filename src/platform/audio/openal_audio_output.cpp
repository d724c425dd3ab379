/*
 * Plays clips through OpenAL: a voice number is an index into sources_, and voices that play the
 * same clip share its uploaded buffer. The constructor opens the sound device or a loopback device
 * and leaves context_ null when none opens; the other methods check for that, many through
 * source(). play() uploads a clip when it has no buffer yet, and OpenAL's refusal to delete a
 * buffer that a source still has decides what may go. In the silent fallback nothing else pulls
 * samples, so voices move on and finish only as advance_to() is called with a rising clock.
 */
#include "platform/audio/openal_audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// Emscripten's OpenAL (on WebAudio) has no loopback device and says so; these names only let this compile.
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCISRENDERFORMATSUPPORTEDSOFT = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
constexpr ALCenum ALC_FORMAT_CHANNELS_SOFT = 0x1990, ALC_FORMAT_TYPE_SOFT = 0x1991, ALC_MONO_SOFT = 0x1500,
                  ALC_FLOAT_SOFT = 0x1406;
#endif

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace cl {
namespace {

LPALCLOOPBACKOPENDEVICESOFT p_loopback_open = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT p_format_supported = nullptr;
LPALCRENDERSAMPLESSOFT p_render = nullptr;

// The loopback calls belong to an extension, so they are looked up at run time; the null device
// asks the library itself, before any device is open.
bool load_loopback_functions() {
    if (p_render) return true;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    p_loopback_open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    p_format_supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    p_render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return p_loopback_open && p_format_supported && p_render;
}

// one warning per run, however many engines come and go
bool g_warned_no_device = false;

}  // namespace

OpenALAudioOutput::OpenALAudioOutput(Mode mode, int loopback_rate) {
    if (mode == Mode::Device) {
        device_ = alcOpenDevice(nullptr);
        if (device_) {
            context_ = alcCreateContext(device_, nullptr);
            if (!context_) {
                // A device without a context is of no use here, and device_ has to be free again
                // for the fallback below.
                alcCloseDevice(device_);
                device_ = nullptr;
            }
        }
        if (!context_) {
            if (!g_warned_no_device) {
                g_warned_no_device = true;
                log::warning("audio: no sound device, sound is mixed to a silent device");
            }
            // Only this fallback sets drain_: in Loopback mode the caller pulls the samples with
            // render(), and advance_to() would take some of them away.
            drain_ = open_loopback(loopback_rate);
        }
    } else {
        open_loopback(loopback_rate);
    }
    if (!context_) {
        log::error("audio: OpenAL could not open any device, sound is off");
        return;
    }
    make_current();
    // A sound device may run at another rate than the default in rate_, so it is asked; a loopback
    // device runs at the rate it was given.
    if (!loopback_) {
        ALCint freq = 0;
        alcGetIntegerv(device_, ALC_FREQUENCY, 1, &freq);
        if (freq > 0) rate_ = freq;
    }
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerf(AL_GAIN, 1.0f);
}

bool OpenALAudioOutput::open_loopback(int rate) {
    if (!load_loopback_functions()) return false;
    device_ = p_loopback_open(nullptr);
    if (!device_) return false;
    if (!p_format_supported(device_, rate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    // One mono float per frame, the layout render() promises its caller; the 0 ends the list.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_MONO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            rate,
                            0};
    context_ = alcCreateContext(device_, attrs);
    if (!context_) {
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    loopback_ = true;
    rate_ = rate;
    return true;
}

OpenALAudioOutput::~OpenALAudioOutput() {
    if (!context_) return;
    make_current();
    // Sources go before buffers, as OpenAL keeps a buffer that a source has; the context is
    // destroyed once it is no longer current, and its device closed last.
    for (unsigned s : sources_)
        if (s) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
    for (auto& [ptr, b] : buffers_) alDeleteBuffers(1, &b.id);
    for (unsigned id : retired_) alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// The current context is shared by the whole process, so another output may have changed it since
// the last call; AL calls act on whichever is current.
void OpenALAudioOutput::make_current() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Gives 0 for a free slot, a number out of range or no context, and ~0u for a voice without an AL
// source. Callers must rule out both before an AL call; otherwise the context is already current
// for them.
unsigned OpenALAudioOutput::source(int v) const {
    if (!context_ || v < 0 || v >= static_cast<int>(sources_.size())) return 0;
    make_current();
    return sources_[v];
}

void OpenALAudioOutput::render(float* out, int frames) {
    if (!loopback_ || !context_ || frames <= 0) {
        std::fill(out, out + std::max(0, frames), 0.0f);
        return;
    }
    make_current();
    p_render(device_, out, frames);
}

int OpenALAudioOutput::create_voice() {
    ALuint s = 0;
    if (context_) {
        make_current();
        alGenSources(1, &s);
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // The first free slot is used again, so sources_ grows only when all are taken: with {5, 0, 7}
    // the new voice is 1.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (!sources_[i]) {
            // Storing 0 would mark the slot free and give the same number to the next voice.
            sources_[i] = s ? s : ~0u;
            return static_cast<int>(i);
        }
    sources_.push_back(s ? s : ~0u);  // ~0: a placeholder when sound is off
    return static_cast<int>(sources_.size() - 1);
}

void OpenALAudioOutput::release_voice(int v) {
    if (v < 0 || v >= static_cast<int>(sources_.size())) return;
    unsigned s = sources_[v];
    if (s && s != ~0u && context_) {
        make_current();
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    // The slot stays in place, since erasing it would renumber the voices after it. Releasing the
    // voice a second time does nothing.
    sources_[v] = 0;
}

// Finds out by trying: the first alGetError() clears any older error, so the one read afterwards
// belongs to this delete.
bool OpenALAudioOutput::delete_buffer(unsigned id) {
    alGetError();
    alDeleteBuffers(1, &id);
    return alGetError() == AL_NO_ERROR;
}

void OpenALAudioOutput::release_unused() {
    if (!context_) return;
    make_current();
    // a stopped voice still has its last clip's buffer, and OpenAL keeps a buffer a source has
    for (unsigned s : sources_) {
        if (!s || s == ~0u) continue;
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED || state == AL_INITIAL) alSourcei(s, AL_BUFFER, 0);
    }
    // Has to follow the loop above: a buffer that only finished voices had can be deleted now.
    std::erase_if(retired_, [&](unsigned id) { return delete_buffer(id); });
    // what plays or waits paused keeps its buffer; the rest is uploaded again when next played
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (delete_buffer(it->second.id)) {
            it = buffers_.erase(it);
        } else if (it->second.clip.expired()) {
            // The clip is gone but a voice still has its buffer, so the id waits here for a later
            // try and the address is free for a new clip.
            retired_.push_back(it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Buffers are found by the clip's address, which a new clip can get once the old one is freed; an
// entry therefore counts only while its weak_ptr has not expired.
unsigned OpenALAudioOutput::buffer_for(const std::shared_ptr<AudioClipData>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
    if (it != buffers_.end()) {
        // an earlier clip at the same address: its buffer holds other samples
        if (!delete_buffer(it->second.id)) retired_.push_back(it->second.id);
        buffers_.erase(it);
    }
    ALuint b = 0;
    alGenBuffers(1, &b);
    // The size is in bytes, two for each 16-bit sample: 44100 samples make 88200 bytes.
    alBufferData(b, AL_FORMAT_MONO16, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * 2),
                 clip->sample_rate);
    buffers_[clip.get()] = Buffer{clip, b};
    return b;
}

// The id may be in buffers_ or in retired_, so both are searched. Left in either, it would be
// deleted again later, when OpenAL may have given the same id to a new buffer.
void OpenALAudioOutput::drop_if_unheld(unsigned id) {
    if (!delete_buffer(id)) return;
    std::erase_if(buffers_, [&](const auto& entry) { return entry.second.id == id; });
    std::erase(retired_, id);
}

void OpenALAudioOutput::play(int v, const std::shared_ptr<AudioClipData>& clip, bool loop) {
    const unsigned s = source(v);
    if (!s || s == ~0u) return;
    // OpenAL refuses a new buffer on a playing or paused source, so the stop comes first; playing
    // the same clip again thus starts it over.
    alSourceStop(s);
    ALint previous = 0;
    alGetSourcei(s, AL_BUFFER, &previous);
    unsigned now = 0;
    if (clip && !clip->samples.empty()) now = buffer_for(clip);
    // A null or empty clip gives 0, which takes the buffer off and leaves the voice silent. This
    // must come before the drop below, which cannot delete a buffer the voice still has.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(now));
    // the clip this voice played goes at once unless another voice has it: a song (a megabyte or more)
    // changed for the next would otherwise stay uploaded beside it until the scene changes
    if (previous > 0 && static_cast<unsigned>(previous) != now)
        drop_if_unheld(static_cast<unsigned>(previous));
    if (!now) return;
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(s);
}

void OpenALAudioOutput::stop(int v) {
    if (unsigned s = source(v); s && s != ~0u) alSourceStop(s);
}
void OpenALAudioOutput::pause(int v) {
    if (unsigned s = source(v); s && s != ~0u && is_playing(v)) alSourcePause(s);
}
void OpenALAudioOutput::unpause(int v) {
    if (unsigned s = source(v); s && s != ~0u) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        // alSourcePlay would start a stopped voice from the beginning, so only a paused one is
        // resumed.
        if (state == AL_PAUSED) alSourcePlay(s);
    }
}
void OpenALAudioOutput::set_gain(int v, float gain) {
    if (unsigned s = source(v); s && s != ~0u) alSourcef(s, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}
void OpenALAudioOutput::set_pitch(int v, float pitch) {
    if (unsigned s = source(v); s && s != ~0u) alSourcef(s, AL_PITCH, std::max(0.0f, pitch));
}
void OpenALAudioOutput::set_loop(int v, bool loop) {
    if (unsigned s = source(v); s && s != ~0u) alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}
bool OpenALAudioOutput::is_playing(int v) const {
    const unsigned s = source(v);
    if (!s || s == ~0u) return false;
    ALint state = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
float OpenALAudioOutput::time(int v) const {
    const unsigned s = source(v);
    if (!s || s == ~0u) return 0.0f;
    ALfloat t = 0.0f;
    alGetSourcef(s, AL_SEC_OFFSET, &t);
    return t;
}
void OpenALAudioOutput::set_master_gain(float gain) {
    if (!context_) return;
    make_current();
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenALAudioOutput::advance_to(double seconds) {
    if (!drain_) return;
    // The first call only sets the starting point, as there is no earlier time to measure from.
    if (clock_ < 0.0) {
        clock_ = seconds;
        return;
    }
    // at most a second at once: a long stall need not be mixed sample by sample
    const double want = std::min(seconds - clock_, 1.0) * rate_ + carry_;
    // The clock moves on in full even when the step was cut to a second, so the rest of a stall is
    // dropped and not mixed later.
    clock_ = seconds;
    if (want <= 0.0) return;
    const int frames = static_cast<int>(want);
    // The part of a frame left over goes into the next step, or the mix would fall behind the
    // clock: 0.0105 s at 44100 Hz wants 463.05 frames, so 463 are mixed and 0.05 is carried.
    carry_ = want - frames;
    scratch_.resize(static_cast<std::size_t>(frames));
    render(scratch_.data(), frames);
}

}  // namespace cl
