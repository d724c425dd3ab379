#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_library.h"
#include "platform/audio/wav_reader.h"
#include "support/engine_fixture.h"
#include "build_paths.h"

namespace cl::test {
namespace {

// A RIFF/WAVE file in memory with the given format fields and samples.
std::vector<std::uint8_t> wav(int channels, int rate, int bits, const std::vector<std::int16_t>& samples,
                              int format = 1) {
    std::vector<std::uint8_t> b;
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
    put32(4 + 8 + 16 + 8 + 3 + 1 + 8 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(static_cast<std::uint16_t>(format));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    tag("LIST");  // an odd-sized chunk the reader must skip, with its pad byte
    put32(3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag("data");
    put32(data_bytes);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

TEST(WavReaderTest, ReadsMonoAndMixesStereoDown) {
    const AudioClipData mono = read_wav_bytes(wav(1, 22050, 16, {0, 1000, -1000, 32767}), "m", "m.wav");
    EXPECT_EQ(mono.sample_rate, 22050);
    EXPECT_EQ(mono.samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767}));
    EXPECT_FLOAT_EQ(mono.length(), 4.0f / 22050.0f);

    const AudioClipData stereo = read_wav_bytes(wav(2, 44100, 16, {100, 300, -200, -400}), "s", "s.wav");
    EXPECT_EQ(stereo.samples, (std::vector<std::int16_t>{200, -300}));
}

TEST(WavReaderTest, RejectsWhatItCannotPlayWithTheFileName) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* expect;
    };
    std::vector<std::uint8_t> junk{'h', 'e', 'l', 'l', 'o'};
    const Case cases[] = {
        {junk, "not a RIFF/WAVE file"},
        {wav(1, 44100, 8, {0}), "8-bit"},
        {wav(1, 44100, 16, {0}, 3), "not PCM"},
        {wav(6, 44100, 16, {0}), "6 channels"},
    };
    for (const Case& c : cases) {
        try {
            read_wav_bytes(c.bytes, "x", "broken.wav");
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
        std::ofstream(dir.path() / "clips.json") << R"({"ok": {"file": "ok.wav"}, "escape": {"file": "../x.wav"},
            "abs": {"file": "/etc/passwd"}, "missing": {"file": "missing.wav"}})";
        const auto bytes = wav(1, 8000, 16, std::vector<std::int16_t>(800, 5));
        std::ofstream(dir.path() / "ok.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                    static_cast<std::streamsize>(bytes.size()));
    }
    AudioLibrary lib(dir.path());
    EXPECT_TRUE(lib.has("ok"));
    EXPECT_FALSE(lib.has("escape"));
    EXPECT_FALSE(lib.has("abs"));
    ASSERT_NE(lib.find("ok"), nullptr);
    EXPECT_FLOAT_EQ(lib.find("ok")->length(), 0.1f);
    EXPECT_EQ(lib.find("missing"), nullptr);
    EXPECT_THROW(lib.load("missing"), std::runtime_error);
}

}  // namespace
}  // namespace cl::test
