/*
 * Decodes 16-bit PCM WAV data into mono samples, from a file or from bytes in memory. The reader
 * walks the chunks once, noting the format and where the sample data lies, then checks both and
 * converts. Problems with the input are thrown as std::runtime_error, with the caller's label in
 * front of the reason.
 */
#include "platform/audio/wav_reader.h"

#include <cstring>
#include <stdexcept>

#include "platform/scene/json_reader.h"

namespace cl {
namespace {

// The top byte is widened to unsigned before the shift, as a value of 128 or more would not fit a
// signed int.
std::uint32_t u32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClipData read_wav_bytes(const std::vector<std::uint8_t>& b, const std::string& clip_name, const std::string& what) {
    // Always throws, so the code after a failed check can rely on the condition.
    auto fail = [&](const std::string& why) { throw std::runtime_error(what + ": " + why); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        fail("not a RIFF/WAVE file");
    int channels = 0, rate = 0, bits = 0, format = 0;
    const std::uint8_t* data = nullptr;
    std::size_t data_size = 0;
    std::size_t pos = 12;
    // Needs room for a whole 8-byte chunk header, which also keeps the size subtraction below from
    // wrapping. With a 16-byte fmt chunk first, the next header is at 12 + 8 + 16 = 36.
    while (pos + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + pos;
        std::size_t size = u32(chunk + 4);
        const std::size_t body = pos + 8;
        if (size > b.size() - body) size = b.size() - body;  // streamed writers leave the size open
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Tests the trimmed size, so the fields read below lie inside the buffer even when the
            // file is cut off.
            if (size < 16) fail("fmt chunk too short");
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = static_cast<int>(u32(chunk + 12));
            bits = u16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = u16(chunk + 8 + 24);  // extensible: the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = b.data() + body;
            data_size = size;
        }
        // Chunks are padded to an even length: a body of 5 bytes takes up 6.
        pos = body + size + (size & 1);
    }
    // Checked only after the walk, so the order of the two chunks does not matter.
    if (!format) fail("no fmt chunk");
    if (!data) fail("no data chunk");
    if (format != 1) fail("not PCM (format " + std::to_string(format) + ")");
    if (bits != 16) fail(std::to_string(bits) + "-bit samples, expected 16-bit");
    if (channels != 1 && channels != 2) fail(std::to_string(channels) + " channels, expected mono");
    if (rate <= 0) fail("sample rate " + std::to_string(rate));

    AudioClipData clip;
    clip.name = clip_name;
    clip.sample_rate = rate;
    // Division drops an incomplete last frame: 7 bytes of stereo give one frame of 4.
    const std::size_t frames = data_size / (2 * channels);
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t* f = data + i * 2 * channels;
        if (channels == 1) {
            clip.samples[i] = static_cast<std::int16_t>(u16(f));
        } else {
            const int l = static_cast<std::int16_t>(u16(f)), r = static_cast<std::int16_t>(u16(f + 2));
            // The sum is made in int because it can exceed 16 bits: 30000 and 20000 add up to
            // 50000 and average to 25000.
            clip.samples[i] = static_cast<std::int16_t>((l + r) / 2);
        }
    }
    return clip;
}

AudioClipData read_wav(const std::filesystem::path& file, const std::string& clip_name) {
    // a regular file only: a pipe in the audio folder would block the load
    std::string text;
    if (!read_text_file(file, text)) throw std::runtime_error(file.filename().string() + ": cannot be opened");
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return read_wav_bytes(bytes, clip_name, file.filename().string());
}

}  // namespace cl
