/*
 * Checks where a log line ends up: in a bounded memory list that take_recent hands over and
 * empties, in chalkline.log under the folder given to init, and on stderr for warnings and errors.
 * The log is global state, so the fixture closes it and drains the list before each test. Tests
 * then log, with or without init, and compare the exact lines that come back.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::shutdown();
        // Called for its side effect: lines left by an earlier test would upset the exact counts
        // below.
        log::take_recent();
    }
    void TearDown() override { log::shutdown(); }
};

TEST_F(LogTest, LinesAreKeptInMemoryBeforeInitAndTakenOnce) {
    log::info("one");
    log::warning("two");
    log::error("three");
    const auto lines = log::take_recent();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, "info");
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[1].level, "warning");
    EXPECT_EQ(lines[2].level, "error");
    EXPECT_EQ(lines[2].text, "three");
    EXPECT_TRUE(log::take_recent().empty());
}

TEST_F(LogTest, OnlyTheLastThousandLinesAreKept) {
    for (int i = 0; i < 1500; ++i) log::info("line " + std::to_string(i));
    const auto lines = log::take_recent();
    ASSERT_EQ(lines.size(), 1000u);
    // The oldest 1500 - 1000 = 500 lines, 0 to 499, are dropped, so the list starts at 500.
    EXPECT_EQ(lines.front().text, "line 500");
    EXPECT_EQ(lines.back().text, "line 1499");
}

TEST_F(LogTest, FileTakesEverythingConsoleOnlyProblemsOnStderr) {
    test::TempDir dir;
    // init comes before the capture starts, so the captured text holds only what the three log
    // calls print.
    log::init(dir.path());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    log::info("quiet detail");
    log::warning("watch out");
    log::error("it broke");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "") << "stdout belongs to the scenario runner";
    EXPECT_EQ(err.find("quiet detail"), std::string::npos);
    EXPECT_NE(err.find("watch out"), std::string::npos);
    EXPECT_NE(err.find("it broke"), std::string::npos);
    // The file is read while the log is still open, so lines must reach it without waiting for
    // shutdown.
    const std::string file = test::read_file(dir.path() / "chalkline.log");
    for (const char* text : {"quiet detail", "watch out", "it broke"})
        EXPECT_NE(file.find(text), std::string::npos) << text;
    EXPECT_EQ(log::take_recent().size(), 3u);
}

TEST_F(LogTest, InitAgainSwitchesTheFile) {
    test::TempDir first, second;
    log::init(first.path());
    log::info("to the first");
    // No shutdown in between: init itself has to let go of the first file.
    log::init(second.path());
    log::info("to the second");
    log::shutdown();
    log::info("memory only");
    EXPECT_NE(test::read_file(first.path() / "chalkline.log").find("to the first"), std::string::npos);
    EXPECT_EQ(test::read_file(first.path() / "chalkline.log").find("to the second"), std::string::npos);
    EXPECT_NE(test::read_file(second.path() / "chalkline.log").find("to the second"), std::string::npos);
    EXPECT_EQ(test::read_file(second.path() / "chalkline.log").find("memory only"), std::string::npos);
    // The memory list is independent of the file, so it spans both init calls and the shutdown.
    EXPECT_EQ(log::take_recent().size(), 3u);
}

TEST_F(LogTest, AnUnwritableFolderIsReportedAndLoggingGoesOn) {
    test::TempDir dir;
    // A plain file stands where a folder is needed, so "blocker/data" cannot be created and
    // opening the log there fails.
    test::write_file(dir.path() / "blocker", "x");
    ::testing::internal::CaptureStderr();
    log::init(dir.path() / "blocker" / "data");
    log::info("still works");
    ::testing::internal::GetCapturedStderr();
    const auto lines = log::take_recent();
    // The failure is itself logged, ahead of the line written after it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, "error");
    EXPECT_NE(lines[0].text.find("Cannot write the log file"), std::string::npos);
    EXPECT_EQ(lines[1].text, "still works");
}

}  // namespace
}  // namespace cl
