/*
 * Turns WAV or Ogg Vorbis bytes into an AudioClipData, either with mono 16-bit samples or with the
 * frame count alone. decode_audio() picks the decoder by the leading bytes, and both decoders end
 * in mix_down(). measure_audio() reads an Ogg stream's length from its pages, but decodes a WAV
 * and then drops the samples. The file functions load the bytes first and pass the file name on
 * for errors, which are thrown through fail().
 */
#include "platform/audio/audio_file.h"
#include "platform/scene/json_reader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <SDL.h>

// the library is compiled already: only its declarations here
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace cl {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& why) {
    throw std::runtime_error(what + ": " + why);
}

// interleaved frames of `channels` samples to one mono channel
void mix_down(const std::int16_t* in, std::size_t frames, int channels, const std::string& what,
              AudioClipData& clip) {
    // The Vorbis path relies on this check, as decode_vorbis() does not test the channel count
    // itself.
    if (channels != 1 && channels != 2)
        fail(what, std::to_string(channels) + " channels, expected mono or stereo");
    clip.samples.resize(frames);
    // The sum is taken as int, so two samples of 32767 add to 65534 without overflow before
    // halving. Odd sums round toward zero: 100 and -51 give 24.
    for (std::size_t i = 0; i < frames; ++i)
        clip.samples[i] = channels == 1 ? in[i] : static_cast<std::int16_t>((in[2 * i] + in[2 * i + 1]) / 2);
}

void decode_wav(const std::vector<std::uint8_t>& b, const std::string& what, AudioClipData& clip) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close the memory stream itself, on failure too.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1, &wav, &buf, &len))
        fail(what, SDL_GetError());
    // Frees SDL's buffer on every way out, including the throws below. It is made only after a
    // successful load.
    struct Free {
        Uint8* p;
        ~Free() { SDL_FreeWAV(p); }
    } owned{buf};
    if (wav.freq <= 0) fail(what, "sample rate " + std::to_string(wav.freq));
    if (wav.channels != 1 && wav.channels != 2)
        fail(what, std::to_string(wav.channels) + " channels, expected mono or stereo");
    std::vector<std::uint8_t> converted;
    // Points into SDL's buffer or, after a conversion, into `converted`; both must live until
    // mix_down() has copied from them.
    const std::int16_t* samples = reinterpret_cast<const std::int16_t*>(buf);
    std::size_t bytes = len;
    if (wav.format != AUDIO_S16SYS) {
        // 8-bit, 24-bit, float: to 16-bit at the same rate and channel count; the mono mix is ours (exact)
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels,
                              wav.freq) < 0)
            fail(what, SDL_GetError());
        cvt.len = static_cast<int>(len);
        // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
        // bytes with len_mult 2 need 2000. Only len_cvt bytes hold the result.
        converted.resize(static_cast<std::size_t>(len) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(converted.data(), buf, len);
        cvt.buf = converted.data();
        if (SDL_ConvertAudio(&cvt) != 0) fail(what, SDL_GetError());
        samples = reinterpret_cast<const std::int16_t*>(converted.data());
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    clip.sample_rate = wav.freq;
    // Two bytes per sample and channel: 4000 bytes of stereo are 1000 frames. A trailing partial
    // frame is dropped.
    mix_down(samples, bytes / (2u * wav.channels), wav.channels, what, clip);
}

void decode_vorbis(const std::vector<std::uint8_t>& b, const std::string& what, AudioClipData& clip) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &out);
    // The decoder reports failure as a negative count; otherwise the count is per channel, which
    // is what mix_down() expects.
    if (frames < 0 || !out) fail(what, "not a readable Ogg Vorbis stream");
    // stb_vorbis allocates the output with malloc, so it goes back through free, also when a check
    // below throws.
    struct Free {
        short* p;
        ~Free() { std::free(p); }
    } owned{out};
    if (rate <= 0) fail(what, "sample rate " + std::to_string(rate));
    clip.sample_rate = rate;
    mix_down(out, static_cast<std::size_t>(frames), channels, what, clip);
}

}  // namespace

AudioClipData decode_audio(const std::vector<std::uint8_t>& b, const std::string& clip_name,
                           const std::string& what) {
    AudioClipData clip;
    clip.name = clip_name;
    // The size tests come first so that memcmp stays inside short input. WAVE sits at byte 8,
    // after the four-byte RIFF size, hence the 12 bytes.
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        decode_wav(b, what, clip);
    else if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0)
        decode_vorbis(b, what, clip);
    else
        fail(what, "not a RIFF/WAVE file or an Ogg Vorbis stream");
    return clip;
}

AudioClipData measure_audio(const std::vector<std::uint8_t>& b, const std::string& clip_name,
                            const std::string& what) {
    // Anything that is not Ogg goes this way, so unknown formats get their error from
    // decode_audio().
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) {
        // a WAV is read whole: nothing to decode
        AudioClipData clip = decode_audio(b, clip_name, what);
        // The count must be taken before the samples are dropped; frames() falls back to it once
        // they are empty.
        clip.unheld_frames = clip.samples.size();
        clip.samples = {};
        return clip;
    }
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &error, nullptr);
    if (!v) fail(what, "not a readable Ogg Vorbis stream");
    struct Close {
        stb_vorbis* p;
        ~Close() { stb_vorbis_close(p); }
    } owned{v};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.sample_rate <= 0) fail(what, "sample rate " + std::to_string(info.sample_rate));
    if (info.channels != 1 && info.channels != 2)
        fail(what, std::to_string(info.channels) + " channels, expected mono or stereo");
    // the last page's granule position: the decoded length without decoding
    const unsigned frames = stb_vorbis_stream_length_in_samples(v);
    // Zero also stands for a length the library could not find.
    if (frames == 0) fail(what, "not a readable Ogg Vorbis stream");
    AudioClipData clip;
    clip.name = clip_name;
    clip.sample_rate = static_cast<int>(info.sample_rate);
    // Frames are counted per channel, so stereo needs no halving: 88200 frames at 44100 Hz last 2
    // seconds, the same as after mixing down.
    clip.unheld_frames = frames;
    return clip;
}

namespace {
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
    // a regular file only: a pipe in the audio folder would block the load
    std::string text;
    if (!read_text_file(file, text))
        throw std::runtime_error(file.filename().string() + ": cannot be opened");
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
}  // namespace

AudioClipData measure_audio_file(const std::filesystem::path& file, const std::string& clip_name) {
    return measure_audio(read_bytes(file), clip_name, file.filename().string());
}

AudioClipData read_audio_file(const std::filesystem::path& file, const std::string& clip_name) {
    return decode_audio(read_bytes(file), clip_name, file.filename().string());
}

}  // namespace cl
