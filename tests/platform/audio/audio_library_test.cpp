/*
 * Checks the decoding of WAV and Ogg Vorbis into 16-bit mono clips, and the AudioLibrary that
 * finds such clips by the names listed in a folder's clips.json. WAV input is built in memory by
 * wav(), either passed straight to decode_audio or written to a temporary folder for a library to
 * read. Library tests write the list and the sound files, construct the library, then look clips
 * up. They also follow how long clips stay loaded: who holds one, whether its samples are kept,
 * and what release_unused() lets go.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "platform/audio/audio_file.h"
#include "platform/audio/audio_library.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// A RIFF/WAVE file in memory with the given format fields and samples.
std::vector<std::uint8_t> wav(int channels, int rate, int bits, const std::vector<std::int16_t>& samples,
                              int format = 1) {
    // bits and format just fill the header; the samples are written as 16-bit words whatever they
    // say. A caller wanting another sample format packs its bytes into words or appends them
    // itself.
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes first: 16 becomes 16, 0, 0, 0.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size counts what follows it: "WAVE", the fmt header and its 16 bytes, the LIST
    // header with 3 bytes and 1 pad, the data header, then the samples. Four samples give 48 + 8 =
    // 56. Changing any chunk below means changing this sum.
    put32(4 + 8 + 16 + 8 + 3 + 1 + 8 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(static_cast<std::uint16_t>(format));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: mono 16-bit at 22050 gives 44100 and 2.
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    tag("LIST");  // an odd-sized chunk the reader must skip, with its pad byte
    // The size leaves out the pad byte. A reader that skips just 3 bytes would look for the next
    // chunk one byte too early and miss "data".
    put32(3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag("data");
    put32(data_bytes);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kAudioFixtures =
    std::filesystem::path(CHALKLINE_SOURCE_ASSETS).parent_path() / "tests/fixtures/audio";

TEST(AudioFileTest, ReadsMonoAndMixesStereoDown) {
    const AudioClipData mono = decode_audio(wav(1, 22050, 16, {0, 1000, -1000, 32767}), "m", "m.wav");
    EXPECT_EQ(mono.name, "m");
    EXPECT_EQ(mono.sample_rate, 22050);
    EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767}));
    EXPECT_FLOAT_EQ(mono.length(), 4.0f / 22050.0f);

    const AudioClipData stereo = decode_audio(wav(2, 44100, 16, {100, 300, -200, -400}), "s", "s.wav");
    // Each left and right pair becomes its average: (100 + 300) / 2 = 200 and (-200 - 400) / 2 =
    // -300.
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{200, -300}));
}

TEST(AudioFileTest, WavOfOtherSampleFormatsBecomes16Bit) {
    // 8-bit is unsigned around 128; float is -1..1: both reach the 16-bit range with their sign and size
    std::vector<std::uint8_t> eight = wav(1, 8000, 8, {});
    // One-byte samples cannot go through wav(), so they are appended behind an empty data chunk:
    // the midpoint, the two extremes, the midpoint again.
    for (std::uint8_t v : {std::uint8_t(128), std::uint8_t(255), std::uint8_t(0), std::uint8_t(128)})
        eight.push_back(v);
    // The size field sits just before the four samples, so its low byte is eight from the end. The
    // other three bytes are already zero.
    eight[eight.size() - 4 - 4] = 4;  // the data chunk's size: four one-byte samples
    const AudioClipData e = decode_audio(eight, "e", "e.wav");
    ASSERT_EQ(e.samples.size(), 4u);
    EXPECT_EQ(e.samples[0], 0);
    EXPECT_GT(e.samples[1], 32000);
    EXPECT_LT(e.samples[2], -32000);

    // two 32-bit float samples written as four 16-bit words: 0.5 and -0.25
    const float values[] = {0.5f, -0.25f};
    // Copying the bytes avoids reading a float through an int16 pointer. On a little-endian
    // machine the words come out in the order the file needs.
    std::int16_t words[4];
    std::memcpy(words, values, sizeof values);
    // Format 3 is IEEE float in a WAV header.
    const AudioClipData f =
        decode_audio(wav(1, 8000, 32, {words[0], words[1], words[2], words[3]}, 3), "f", "f.wav");
    ASSERT_EQ(f.samples.size(), 2u);
    // 0.5 * 32768 = 16384 and -0.25 * 32768 = -8192. The tolerance also admits scaling by 32767.
    EXPECT_NEAR(f.samples[0], 16384, 2);
    EXPECT_NEAR(f.samples[1], -8192, 2);
}

TEST(AudioFileTest, ReadsOggVorbisAtItsExactLength) {
    // 0.25 s of a stereo 440/660 Hz chord at 22.05 kHz, encoded with sox
    const AudioClipData tone = read_audio_file(kAudioFixtures / "tone_stereo.ogg", "tone");
    EXPECT_EQ(tone.sample_rate, 22050);
    // 0.25 * 22050 is 5512.5, cut to whole samples. Channels left unmixed would give about twice
    // as many.
    EXPECT_EQ(tone.samples.size(), 5512u);
    int peak = 0;
    // Widened to int because -32768 has no positive counterpart in 16 bits.
    for (std::int16_t v : tone.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 8000);
}

TEST(AudioFileTest, RejectsWhatItCannotPlayWithTheFileName) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* expect;
    };
    std::vector<std::uint8_t> junk{'h', 'e', 'l', 'l', 'o'};
    std::vector<std::uint8_t> broken_ogg = file_bytes(kAudioFixtures / "tone_stereo.ogg");
    broken_ogg.resize(200);  // the headers cut short
    std::vector<std::uint8_t> no_data = wav(1, 44100, 16, {0, 1});
    // Two samples take 4 bytes and the data header 8, so cutting 12 leaves a file that ends after
    // the LIST chunk.
    no_data.resize(no_data.size() - 12);
    // An empty expect is found in any text, so that case demands just an exception naming the
    // file.
    const Case cases[] = {
        {junk, "not a RIFF/WAVE file"},
        {{}, "not a RIFF/WAVE file"},
        {wav(6, 44100, 16, {0, 0, 0, 0, 0, 0}), "6 channels"},
        {no_data, ""},
        {broken_ogg, "Ogg Vorbis"},
    };
    for (const Case& c : cases) {
        try {
            decode_audio(c.bytes, "x", "broken.wav");
            ADD_FAILURE() << "accepted: " << c.expect;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("broken.wav"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

TEST(AudioLibraryTest, EveryListedClipLoadsWithItsListedLength) {
    const std::filesystem::path dir = std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "audio";
    AudioLibrary lib(dir);
    std::ifstream in(dir / "clips.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    ASSERT_FALSE(list.empty());
    // Equal counts show that the library dropped no entry of the list.
    EXPECT_EQ(lib.names().size(), list.size());
    for (auto& [name, item] : list.items()) {
        SCOPED_TRACE(name);
        auto clip = lib.find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_NEAR(clip->length(), item["length"].get<double>(), 1e-3);
        EXPECT_EQ(lib.find(name), clip);  // read once
    }
}

TEST(AudioLibraryTest, ListedFilesMustBePlainNamesInTheFolder) {
    TempDir dir;
    {
        // The stream is a temporary that closes at the end of the statement, so the list is on
        // disk before the library reads it. "missing" is a plain name whose file does not exist,
        // unlike the two that point out of the folder.
        std::ofstream(dir.path() / "clips.json")
            << R"({"ok": {"file": "ok.wav"}, "escape": {"file": "../x.wav"},
            "abs": {"file": "/etc/passwd"}, "missing": {"file": "missing.wav"}})";
        const auto bytes = wav(1, 8000, 16, std::vector<std::int16_t>(800, 5));
        std::ofstream(dir.path() / "ok.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    AudioLibrary lib(dir.path());
    EXPECT_TRUE(lib.has("ok"));
    EXPECT_FALSE(lib.has("escape"));
    EXPECT_FALSE(lib.has("abs"));
    ASSERT_NE(lib.find("ok"), nullptr);
    EXPECT_FLOAT_EQ(lib.find("ok")->length(), 0.1f);
    // For the same absent file find() answers null while load() throws.
    EXPECT_EQ(lib.find("missing"), nullptr);
    EXPECT_THROW(lib.load("missing"), std::runtime_error);
}

TEST(AudioLibraryTest, WithoutSamplesEachFileIsMeasuredOnceForItsLength) {
    TempDir dir;
    std::ofstream(dir.path() / "clips.json")
        << R"({"tone": {"file": "tone.wav"}, "song": {"file": "song.ogg"}})";
    // Replaces tone.wav with the given number of frames at 8000 Hz: 800 make 0.1 s and 1600 make
    // 0.2 s, so the length tells which version was read.
    const auto write = [&](std::size_t frames) {
        const auto bytes = wav(1, 8000, 16, std::vector<std::int16_t>(frames, 5));
        std::ofstream(dir.path() / "tone.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write(800);
    std::filesystem::copy_file(kAudioFixtures / "tone_stereo.ogg", dir.path() / "song.ogg");
    AudioLibrary lib(dir.path());
    lib.set_keep_samples(false);
    ASSERT_NE(lib.find("song"), nullptr);
    // The measured length must equal a full decode's exactly, so the two ways of getting it have
    // to agree.
    EXPECT_EQ(lib.find("song")->length(), read_audio_file(kAudioFixtures / "tone_stereo.ogg", "s").length());
    ASSERT_NE(lib.find("tone"), nullptr);
    EXPECT_TRUE(lib.find("tone")->samples.empty());
    EXPECT_EQ(lib.held_bytes(), 0u);

    // a scene change lets go of unheld clips; the file changing afterwards shows whether it was read again
    write(1600);
    lib.release_unused();
    ASSERT_NE(lib.find("tone"), nullptr);
    EXPECT_FLOAT_EQ(lib.find("tone")->length(), 0.1f) << "read again at a scene change";

    // Clips known by length alone are no use once samples are wanted, so the next find reads the
    // file again and sees the longer version.
    lib.set_keep_samples(true);
    const auto played = lib.find("tone");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->samples.size(), 1600u) << "an output that plays the clip gets its samples";
    EXPECT_FLOAT_EQ(played->length(), 0.2f);
}

TEST(AudioLibraryTest, ClipsNobodyHoldsAreLetGoAndReadAgainTheSame) {
    TempDir dir;
    std::ofstream(dir.path() / "clips.json")
        << R"({"held": {"file": "a.wav"}, "dropped": {"file": "b.wav"}})";
    for (const char* file : {"a.wav", "b.wav"}) {
        // Different sample values keep the two files apart, so a clip read back from the wrong one
        // would be noticed.
        const auto bytes = wav(1, 8000, 16, std::vector<std::int16_t>(800, file[0] == 'a' ? 5 : 9));
        std::ofstream(dir.path() / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    AudioLibrary lib(dir.path());
    auto made = std::make_shared<AudioClipData>();
    made->name = "made";
    made->samples.assign(100, 3);
    lib.add(made);
    // Now the library is the sole holder of this clip, just as with "dropped"; what differs is
    // that no file stands behind it.
    made.reset();
    const auto held = lib.find("held");
    // Copies the samples out. The pointer from find() is gone after this statement, so nobody
    // outside the library holds the clip.
    const std::vector<std::int16_t> dropped_samples = lib.find("dropped")->samples;
    // 1700 samples of two bytes are 3400 bytes; after the release 900 samples remain, 1800 bytes.
    EXPECT_EQ(lib.held_bytes(), (800 + 800 + 100) * sizeof(std::int16_t));

    lib.release_unused();
    EXPECT_EQ(lib.held_bytes(), (800 + 100) * sizeof(std::int16_t))
        << "only the unheld clip from a file goes";
    EXPECT_EQ(lib.find("held"), held);
    ASSERT_NE(lib.find("made"), nullptr) << "a clip made in code cannot be read again";
    ASSERT_NE(lib.find("dropped"), nullptr);
    EXPECT_EQ(lib.find("dropped")->samples, dropped_samples);
}

}  // namespace
}  // namespace cl::test
