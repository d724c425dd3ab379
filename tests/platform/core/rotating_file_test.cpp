#include "platform/core/rotating_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

namespace fs = std::filesystem;

TEST(RotatingFileTest, ARecordThatWouldPassTheLimitStartsANewFileAndTheOldestIsDropped) {
    test::TempDir dir;
    const fs::path file = dir.path() / "sub" / "events.jsonl";
    RotatingFile out(file, 20, 2);
    std::string why;
    // ten bytes each: two fit a file
    for (char c = 'a'; c <= 'h'; ++c) ASSERT_TRUE(out.append(std::string(9, c) + "\n", why)) << why;
    EXPECT_EQ(test::read_file(file), "ggggggggg\nhhhhhhhhh\n");
    EXPECT_EQ(test::read_file(file.string() + ".1"), "eeeeeeeee\nfffffffff\n");
    EXPECT_EQ(test::read_file(file.string() + ".2"), "ccccccccc\nddddddddd\n");
    EXPECT_FALSE(fs::exists(file.string() + ".3"));
}

TEST(RotatingFileTest, AnExistingFileIsAppendedToAndCountsTowardTheLimit) {
    test::TempDir dir;
    const fs::path file = dir.path() / "chalkline.log";
    test::write_file(file, "old line\n");
    std::string why;
    {
        RotatingFile out(file, 16, 3);
        ASSERT_TRUE(out.append("new\n", why));
        EXPECT_EQ(test::read_file(file), "old line\nnew\n");
        ASSERT_TRUE(out.append("newer\n", why));
    }
    EXPECT_EQ(test::read_file(file.string() + ".1"), "old line\nnew\n");
    EXPECT_EQ(test::read_file(file), "newer\n");
}

// With no reader, opening a FIFO for writing would wait for ever; O_NONBLOCK makes it fail at once either
// way, so this runs in a test without a hang.
TEST(RotatingFileTest, OnlyARegularFileIsOpened) {
    test::TempDir dir;
    const fs::path fifo = dir.path() / "events.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir.path() / "attribution.jsonl";
    fs::create_directory(folder);
    for (const fs::path& p : {fifo, folder, fs::path("/dev/null")}) {
        SCOPED_TRACE(p.string());
        std::string why;
        EXPECT_EQ(open_regular_for_append(p, why), -1);
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace cl
