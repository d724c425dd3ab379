// Recording a run and replaying it through the real binary.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/child_process.h"
#include "build_paths.h"
#include "support/engine_fixture.h"

namespace cl::test {
namespace {

// A path that does not open gives an empty string, not an error: nothing is read from its buffer
// and the string stream stays empty.
std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is closed and flushed at the end of the statement, before a
// game is started on the file. Old content is truncated, which lets one path serve a whole table
// of cases.
void write_text(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// runs the binary under sh so its standard error comes back too; a replay that plays on for ever ends
// at the CPU limit
int run_game(const std::string& args, std::vector<std::string>& lines) {
    // The arguments pass through the shell unquoted, so a path in them must hold no space or shell
    // character. Merging standard error into the output is what lets the tests search for error
    // messages in lines.
    ChildProcess game(
        {"/bin/sh", "-c", bounded_command(std::string(CHALKLINE_BINARY) + " " + args + " 2>&1", 120)});
    return game.finish(&lines);
}

// Returns the whole line, prefix included, so two results compare directly. An empty result means
// that the run printed no hash, which the refusal test takes as the sign that nothing was played.
std::string hash_line(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (l.rfind("state hash: ", 0) == 0) return l;
    return {};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// The first steps of a new player's session: every kind of input the game takes.
constexpr const char* kSession =
    "load Boot\nrun 3\npress Goto_Splash.PrivacyOkButton\nrun 6\ntap 540 960\nkey escape\n"
    "press Drav_MenuManager.MenuPlayButton\nrun 3\npress CharacterSelection.SelectCharacterAndStartGame\nrun "
    "6\n"
    "press UiManager.btnstart\nrun 10\npress UiManager.disable_level1Guide\naxis 0 1\nrun 2\n"
    "down 540 1500\nmove 600 1400\nup\nkeydown space\nrun 0.5\nkeyup space\naxis 0 0\nrun 1\n";

// Each test starts from a session freshly recorded with seed 11. A failed ASSERT in SetUp keeps
// the test body from running, so the bodies can count on a recording made by a run that exited
// with 0 and printed a hash.
class ReplayRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_text(dir_.path() / "session.txt", kSession);
        std::vector<std::string> lines;
        ASSERT_EQ(
            run_game("--headless --seed 11 --data-dir " + (dir_.path() / "data").string() + " --script " +
                         (dir_.path() / "session.txt").string() + " --record " + recording().string(),
                     lines),
            0)
            << joined(lines);
        recorded_hash_ = hash_line(lines);
        ASSERT_FALSE(recorded_hash_.empty()) << joined(lines);
    }
    std::filesystem::path recording() const { return dir_.path() / "session.jsonl"; }
    TempDir dir_;
    std::string recorded_hash_;
};

TEST_F(ReplayRunTest, ARecordedSessionReplaysToTheSameHash) {
    const std::string text = read_text(recording());
    // An equal hash alone would not show that each kind of input was recorded, since one without
    // effect on the state could go missing unnoticed. So the kinds are looked up in the text
    // first.
    for (const char* kind : {"\"load\"", "\"press\"", "\"down\"", "\"move\"", "\"up\"", "\"keydown\"",
                             "\"keyup\"", "\"axes\"", "\"release\":true"})
        EXPECT_NE(text.find(kind), std::string::npos) << kind << " was not recorded";
    std::vector<std::string> lines;
    // The replay is given neither the seed, the script nor the data folder of the first run; the
    // recording is the one link between the two.
    EXPECT_EQ(run_game("--replay " + recording().string(), lines), 0) << joined(lines);
    EXPECT_EQ(hash_line(lines), recorded_hash_);
}

TEST_F(ReplayRunTest, ADamagedCutOrForeignRecordingIsRefusedWithTheReason) {
    const std::string good = read_text(recording());
    // Works on a fresh copy of the good recording, so each case has a single change. The EXPECT
    // inside fails the test when a pattern is not in the recording, since the case would otherwise
    // run on an undamaged file.
    auto replace_first = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // Searches from the back, so the cut falls at the last end record and keeps the events before
    // it.
    const std::string without_end = good.substr(0, good.rfind("{\"end\""));
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Two of the numbers would look ordinary if cut to 32 bits: 4294967300 is 2^32 + 4 and would
    // become scene 4, while 4294967296 is 2^32 and would become 0. In the end frame case the old
    // number moves to a key named "was", so the line stays valid JSON and only its meaning
    // changes.
    const Case cases[] = {
        {"an event changed", replace_first("\"key\":\"escape\"", "\"key\":\"enter\""), "damaged"},
        {"an event dropped", replace_first("{\"frame\"", "{\"framex\""), "needs \"frame\""},
        {"cut short", without_end, "cut short"},
        {"another version", replace_first("\"version\":\"", "\"version\":\"9"), "recorded by version 9"},
        {"not a recording", "hello\n", "not a recording"},
        {"empty", "", "empty"},
        {"garbage line", replace_first("\n{\"frame\"", "\n{{{\n{\"frame\""), "not a JSON object"},
        {"release a number", replace_first("\"release\":true", "\"release\":1"),
         "\"release\" can only be true"},
        {"release null", replace_first("\"release\":true", "\"release\":null"),
         "\"release\" can only be true"},
        {"format a number", replace_first("\"format\":\"chalkline-input\"", "\"format\":5"),
         "not a recording"},
        {"format version a text", replace_first("\"format_version\":2", "\"format_version\":\"2\""),
         "recording format \"2\""},
        {"format version null", replace_first("\"format_version\":2", "\"format_version\":null"),
         "recording format null"},
        {"format version 2.5", replace_first("\"format_version\":2", "\"format_version\":2.5"),
         "recording format 2.5"},
        {"a scene past 32 bits", replace_first("\"scene\":0", "\"scene\":4294967300"),
         "load needs a build index"},
        {"a scene past 64 bits", replace_first("\"scene\":0", "\"scene\":99999999999999999999999"),
         "load needs a build index"},
        {"an end frame changed", replace_first("{\"end\":", "{\"end\":18446744073709551615,\"was\":"),
         "damaged"},
        {"a preference of no type", replace_first("\"prefs\":{}", "\"prefs\":{\"a\":[1]}"),
         "preference \"a\" is not"},
        {"a preference past int", replace_first("\"prefs\":{}", "\"prefs\":{\"a\":4294967296}"),
         "preference \"a\" is not"},
    };
    for (const Case& c : cases) {
        const auto file = dir_.path() / "bad.jsonl";
        write_text(file, c.text);
        std::vector<std::string> lines;
        // Exit code 2 means that the file was refused; a recording that plays but ends on another
        // state gives 1 instead.
        EXPECT_EQ(run_game("--replay " + file.string(), lines), 2) << c.what;
        EXPECT_NE(joined(lines).find(c.message), std::string::npos) << c.what << ": " << joined(lines);
        EXPECT_TRUE(hash_line(lines).empty()) << c.what << " was played";
    }
}

TEST_F(ReplayRunTest, ARecordingWithWindowsLineEndsReplays) {
    std::string text = read_text(recording());
    // Inserting at the newline moves it one place on, so the search resumes two past the old
    // position. With a newline at 1, the carriage return takes 1, the newline moves to 2 and the
    // search goes on from 3; resuming at 2 would find the same newline for ever.
    for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    const auto file = dir_.path() / "crlf.jsonl";
    write_text(file, text);
    std::vector<std::string> lines;
    EXPECT_EQ(run_game("--replay " + file.string(), lines), 0) << joined(lines);
    EXPECT_EQ(hash_line(lines), recorded_hash_);
}

// An endless input is refused at its first line's cap, in bounded time and memory (the shell's limits
// end a regression with a signal, which fails the exit code); an input that cannot be read is refused.
TEST(EndlessOrUnreadableInput, IsRefused) {
    struct Case {
        const char* args;
        const char* message;
    } const cases[] = {
        {"--replay /dev/zero", "longer than"},
        {"--headless --script /dev/zero", "error: line 1: longer than"},
        // a folder opens but cannot be read: not a clean end of the input
        {"--replay /", "cannot be read"},
        {"--headless --script /", "error: line 1: the script cannot be read"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        ChildProcess game({"/bin/sh", "-c",
                           bounded_command(std::string(CHALKLINE_BINARY) + " --data-dir " +
                                           (dir.path() / "data").string() + " " + c.args + " 2>&1")});
        std::vector<std::string> lines;
        EXPECT_EQ(game.finish(&lines), 2) << c.args << ": " << joined(lines);
        EXPECT_NE(joined(lines).find(c.message), std::string::npos) << c.args << ": " << joined(lines);
    }
}

TEST_F(ReplayRunTest, AReplayThatEndsElsewhereSaysSo) {
    // the same events, claimed to end on another state
    std::string text = read_text(recording());
    // Eight is the length of the searched text, so the index lands on the first character of the
    // hash. It becomes 1 if it was 0 and 0 otherwise, so it differs whatever the hash was.
    const auto at = text.find("\"hash\":\"") + 8;
    text[at] = text[at] == '0' ? '1' : '0';
    const auto file = dir_.path() / "other.jsonl";
    write_text(file, text);
    std::vector<std::string> lines;
    EXPECT_EQ(run_game("--replay " + file.string(), lines), 1);
    EXPECT_NE(joined(lines).find("the recording on frame"), std::string::npos) << joined(lines);
}

// Minutes in a level with ads on: timed breaks suspend the game (their countdowns run with no game
// frame), the app goes to the background and back, the resume interstitial shows and is closed early.
TEST(LongRecording, ARunWithAdBreaksAndAResumeReplaysToItsHash) {
    TempDir dir;
    const auto script = dir.path() / "long.txt";
    write_text(
        script,
        "load Boot\nrun 3\npress Goto_Splash.PrivacyOkButton\nrun 6\n"
        "press Drav_MenuManager.MenuPlayButton\nrun 3\npress CharacterSelection.SelectCharacterAndStartGame\n"
        "run 6\npress UiManager.btnstart\nrun 10\npress UiManager.disable_level1Guide\naxis 0 1\nrun 2\n"
        "axis 0 0\nrun 200\napp background\nrun 2\napp foreground\nrun 4\nads close\nrun 60\n");
    const auto file = (dir.path() / "long.jsonl").string();
    std::vector<std::string> lines;
    ASSERT_EQ(run_game("--headless --seed 5 --data-dir " + (dir.path() / "data").string() + " --script " +
                           script.string() + " --record " + file,
                       lines),
              0)
        << joined(lines);
    const std::string played = hash_line(lines);
    const std::string text = read_text(file);
    for (const char* kind : {"\"ad-close\"", "\"state\":\"background\"", "\"state\":\"foreground\""})
        EXPECT_NE(text.find(kind), std::string::npos) << kind << " was not recorded";
    // hash_line takes the first match, so a line left from the recording run could stand in for
    // the replay's.
    lines.clear();
    EXPECT_EQ(run_game("--replay " + file, lines), 0) << joined(lines);
    EXPECT_EQ(hash_line(lines), played);
}

// A replay has no bots: it reaches the bots' end state only if they played through the input alone.
TEST(AutoplayRecording, ABotPlayedCycleReplaysToTheSameHash) {
    TempDir dir;
    const auto file = (dir.path() / "cycle.jsonl").string();
    std::vector<std::string> lines;
    // No script is given, so the bots must bring the run to its own end with exit code 0.
    ASSERT_EQ(run_game("--headless --autoplay --seed 5 --record " + file, lines), 0) << joined(lines);
    const std::string played = hash_line(lines);
    // Without this check, two runs that printed no hash would compare equal below and the test
    // would pass on nothing.
    ASSERT_FALSE(played.empty()) << joined(lines);
    lines.clear();
    EXPECT_EQ(run_game("--replay " + file, lines), 0) << joined(lines);
    EXPECT_EQ(hash_line(lines), played);
}

}  // namespace
}  // namespace cl::test
