// Checks the generated sound files against their index: every clip the game plays is present,
// is a 16-bit PCM mono WAV or an Ogg Vorbis stream of the declared length, and actually contains sound.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "build_paths.h"
#include "platform/audio/audio_file.h"

namespace cl {
namespace {

namespace fs = std::filesystem;

const fs::path kAudioDir = fs::path(CHALKLINE_SOURCE_ASSETS) / "audio";

// Decoded mono sound: one sample per frame, so samples.size() / rate is the length in seconds. A
// rate of 0 means no format has been read yet.
struct WavInfo {
    int rate = 0;
    std::vector<int16_t> samples;
};

// Builds the number from its last byte down to its first: the bytes 0x44 0xAC give 0xAC44, which
// is 44100. The cast to uint8_t keeps a char above 0x7F from being sign-extended over the higher
// bits. The caller must make sure that at + bytes lies within b, because nothing is checked here.
uint32_t read_le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Accepts only what the game loads: RIFF/WAVE, PCM, mono, 16-bit; walks chunks so extra ones are fine.
std::optional<WavInfo> parse_wav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    bool have_fmt = false;
    WavInfo info;
    size_t pos = 12;
    // Eight bytes are the chunk's id and size; a shorter tail cannot hold a header and ends the
    // walk.
    while (pos + 8 <= b.size()) {
        const std::string id = b.substr(pos, 4);
        const size_t size = read_le(b, pos + 4, 4);
        const size_t body = pos + 8;
        // Has to come before any read of the body, since the size is taken from the file and may
        // point past its end.
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt ") {
            // The fields read below reach up to byte 16 of the body.
            if (size < 16) return std::nullopt;
            const auto format = read_le(b, body, 2), channels = read_le(b, body + 2, 2);
            const auto block_align = read_le(b, body + 12, 2), bits = read_le(b, body + 14, 2);
            if (format != 1 || channels != 1 || bits != 16 || block_align != 2) return std::nullopt;
            info.rate = static_cast<int>(read_le(b, body + 4, 4));
            have_fmt = true;
        } else if (id == "data") {
            // A data chunk ahead of the format is refused because its samples could not be
            // interpreted yet, and an odd size would split a 16-bit sample.
            if (!have_fmt || size % 2 != 0) return std::nullopt;
            info.samples.resize(size / 2);
            for (size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = static_cast<int16_t>(read_le(b, body + 2 * i, 2));
            // The first data chunk ends the parse; whatever follows it is not looked at.
            return info.rate > 0 ? std::optional<WavInfo>(info) : std::nullopt;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size, so a
        // 5-byte chunk advances by 6.
        pos = body + size + (size & 1);
    }
    // The chunks ran out before any data chunk appeared.
    return std::nullopt;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds a minimal WAV whose header claims the given layout while the samples are always written
// as 16-bit. The "8-bit" and "stereo" cases thus differ from a good file in their header fields,
// not in their data.
std::string make_wav(uint16_t format, uint16_t channels, uint16_t bits, const std::vector<int16_t>& data) {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const uint32_t data_bytes = static_cast<uint32_t>(data.size() * 2);
    // 36 is what follows the RIFF size field besides the samples: 4 for "WAVE", 8 + 16 for the
    // format chunk and 8 for the data header. Five samples give 10 data bytes, a RIFF size of 46
    // and 54 bytes in total.
    std::string out = "RIFF" + le(36 + data_bytes, 4) + "WAVEfmt " + le(16, 4) + le(format, 2) +
                      le(channels, 2) + le(44100, 4) + le(44100 * channels * bits / 8, 4) +
                      le(channels * bits / 8, 2) + le(bits, 2) + "data" + le(data_bytes, 4);
    for (int16_t s : data) out += le(static_cast<uint16_t>(s), 2);
    return out;
}

TEST(AudioAssetsTest, WavParserAcceptsPcmMonoAndRejectsOtherLayouts) {
    // Negative values and both ends of the 16-bit range show that the sign survives being written
    // and read back.
    const std::vector<int16_t> tone = {0, 1000, -1000, 32767, -32768};
    const auto good = parse_wav(make_wav(1, 1, 16, tone));
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->rate, 44100);
    EXPECT_EQ(good->samples, tone);

    const std::string full = make_wav(1, 1, 16, tone);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The truncated case keeps 51 of 54 bytes while its data chunk still claims 10 bytes from
    // offset 44, so the bounds check refuses it.
    const Case bad[] = {
        {"float format", make_wav(3, 1, 16, tone)}, {"stereo", make_wav(1, 2, 16, tone)},
        {"8-bit", make_wav(1, 1, 8, tone)},         {"truncated data", full.substr(0, full.size() - 3)},
        {"not RIFF", "RIFX" + full.substr(4)},      {"empty", ""},
    };
    for (const auto& c : bad) EXPECT_FALSE(parse_wav(c.bytes).has_value()) << c.what;
}

TEST(AudioAssetsTest, IndexListsEveryClipTheGamePlays) {
    std::ifstream in(kAudioDir / "clips.json");
    ASSERT_TRUE(in) << "missing " << (kAudioDir / "clips.json");
    const auto index = nlohmann::json::parse(in);
    ASSERT_TRUE(index.is_object());

    std::vector<std::string> required = {
        "click",      "Clock",      "enem",      "fire1",      "fire2",     "hit1",
        "hit2",       "punch",      "eating",    "fall1",      "groupfall", "collect_cube",
        "music_menu", "music_shop", "sting_win", "sting_lose", "count_3",   "count_2",
        "count_1",    "count_go",   "whistle",   "cue_stop",   "cue_go"};
    // Ten level tracks, music_level_0 to music_level_9. The index may hold more names than those
    // required here.
    for (int slot = 0; slot < 10; ++slot) required.push_back("music_level_" + std::to_string(slot));
    for (const auto& name : required) EXPECT_TRUE(index.contains(name)) << name;
}

// The clip's samples as the game hears them: WAV through the strict parser above, Ogg through the game's
// decoder.
std::optional<WavInfo> read_clip(const fs::path& path) {
    if (path.extension() == ".wav") return parse_wav(read_file(path));
    try {
        const AudioClipData clip = read_audio_file(path, path.stem().string());
        return WavInfo{clip.sample_rate, clip.samples};
    } catch (const std::exception&) {
        // A decoder failure becomes an empty result, so the caller can report it under the clip's
        // name like a rejected WAV.
        return std::nullopt;
    }
}

TEST(AudioAssetsTest, EveryIndexedClipIsAudibleMonoPcmOfItsDeclaredLength) {
    std::ifstream in(kAudioDir / "clips.json");
    ASSERT_TRUE(in);
    const auto index = nlohmann::json::parse(in);
    const std::set<std::string> kinds = {"effect", "music", "voice"};
    uintmax_t total_bytes = 0;
    std::set<std::string> extensions;

    for (const auto& [name, entry] : index.items()) {
        SCOPED_TRACE(name);
        const std::string file = entry.at("file").get<std::string>();
        EXPECT_TRUE(file == name + ".wav" || file == name + ".ogg") << file;
        extensions.insert(fs::path(file).extension().string());
        EXPECT_TRUE(kinds.count(entry.at("kind").get<std::string>()));
        const fs::path path = kAudioDir / file;
        // The ASSERT checks leave the whole test at the first unusable clip, because the
        // measurements below need its samples; the EXPECT checks carry on and collect further
        // faults.
        ASSERT_TRUE(fs::exists(path));
        total_bytes += fs::file_size(path);

        const auto wav = read_clip(path);
        ASSERT_TRUE(wav.has_value()) << "not a 16-bit PCM mono WAV nor a readable Ogg Vorbis stream";
        EXPECT_TRUE(wav->rate == 44100 || wav->rate == 22050) << wav->rate;
        ASSERT_FALSE(wav->samples.empty());
        const double seconds = static_cast<double>(wav->samples.size()) / wav->rate;
        // One millisecond of slack is about 44 samples at 44100 Hz.
        EXPECT_NEAR(seconds, entry.at("length").get<double>(), 0.001);
        // a run without sound measures the clip instead of decoding it: it must last as long
        EXPECT_EQ(measure_audio_file(path, name).frames(), wav->samples.size());

        int peak = 0;
        double energy = 0.0;
        for (int16_t s : wav->samples) {
            // Widened to int before abs, as the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double, since the squares of a long clip would soon overflow an int.
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / wav->samples.size());
        EXPECT_GT(peak, 8000) << "nearly silent";  // about -12 dBFS
        // A sample at either end of the range gives a peak of at least 32767, so full scale in
        // both directions is refused.
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(rms, 600.0) << "mostly silence";  // about -35 dBFS
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (name.rfind("music_", 0) == 0) {
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 40.0);
        } else if (name.rfind("sting_", 0) == 0) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 4.0);
        } else {
            EXPECT_LE(seconds, 4.0) << "effects and voice lines are short";
        }
    }
    EXPECT_LT(total_bytes, 25u * 1024 * 1024);
    // compressed, the whole set is a small download (the WAVs are about 17 MB)
    if (extensions == std::set<std::string>{".ogg"}) {
        // Applies only when every indexed file is Ogg; a set with even one WAV in it has just the
        // wider limit above.
        EXPECT_LT(total_bytes, 4u * 1024 * 1024);
    }
}

}  // namespace
}  // namespace cl
