/*
 * Opens web pages for an engine and checks which addresses get through, what is logged and what is
 * recorded. An address is first checked, then handed to the engine's opener, and added to the
 * opened pages only if the opener reports success. Most tests replace the opener with a function
 * that records addresses, so no browser starts. The last test sets no opener and runs the launcher
 * against a script named xdg-open.
 */
#include "platform/services/web_pages.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"
#include "support/file_helpers.h"

namespace cl {
namespace {

class WebPagesTest : public ::testing::Test {
protected:
    // The opener notes each address before it answers, which lets a test tell a refused address,
    // never handed over, from one the opener failed on.
    void SetUp() override {
        set_web_page_opener(engine, [this](const std::string& url) {
            handed.push_back(url);
            return opener_result;
        });
        log::take_recent();
    }
    Engine engine{EngineConfig{}};
    std::vector<std::string> handed;
    bool opener_result = true;
};

TEST_F(WebPagesTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case, and a host outside ASCII is allowed. Refused
    // are other schemes, a missing host, and spaces or control characters anywhere. The string
    // with a zero byte gives its length, 20 characters plus the zero and the x, because a plain
    // literal would end at the zero.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path?q=1#top", true},
        {"hTtP://example.com:8080/", true},
        {"https://例え.jp/ページ", true},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https:example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\t", false},
    };
    for (const Case& c : cases) {
        handed.clear();
        EXPECT_EQ(open_web_page(engine, c.url), c.opens) << c.url;
        // A refused address must not reach the opener at all; checking the return value alone
        // would not show that.
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u) << c.url;
        const auto logs = log::take_recent();
        ASSERT_EQ(logs.size(), 1u) << c.url;
        EXPECT_EQ(logs[0].level, c.opens ? "info" : "warning") << c.url;
        // Some refused addresses contain a line break or a tab, which must not pass into the log
        // unchanged, or one message could look like two.
        for (char ch : logs[0].text)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "log line stays one line";
    }
    // Opened pages add up over the whole loop, and five of the cases are accepted.
    EXPECT_EQ(opened_web_pages(engine).size(), 5u);
    EXPECT_EQ(opened_web_pages(engine).front(), "https://example.com/privacy");
}

TEST_F(WebPagesTest, APageTheOpenerCouldNotOpenIsNotRecorded) {
    // The address itself is valid, so it is handed over once; only the opener's answer keeps it
    // off the list.
    opener_result = false;
    EXPECT_FALSE(open_web_page(engine, "https://example.com"));
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_TRUE(opened_web_pages(engine).empty());
}

// The pages and the opener belong to one engine: the next run in the same process starts with none.
TEST_F(WebPagesTest, ASecondEngineKeepsNoPagesAndNoOpenerOfTheFirst) {
    ASSERT_TRUE(open_web_page(engine, "https://example.com/first"));
    Engine second{EngineConfig{}};
    EXPECT_TRUE(opened_web_pages(second).empty());
    std::vector<std::string> seen;
    set_web_page_opener(second, [&](const std::string& url) {
        seen.push_back(url);
        return true;
    });
    ASSERT_TRUE(open_web_page(second, "https://example.com/second"));
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.com/second"});
    // The first engine's opener saw only the first address, so setting an opener on the second
    // engine did not replace it or share its calls.
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.com/first"});
    EXPECT_EQ(opened_web_pages(engine).size(), 1u);
}

TEST_F(WebPagesTest, AnAddressLongerThan2048CharactersIsRefused) {
    const std::string base = "https://example.com/";
    // The padding brings the address to exactly kMaxWebUrl characters, which is still accepted;
    // one more character is refused before the opener is called.
    EXPECT_TRUE(open_web_page(engine, base + std::string(kMaxWebUrl - base.size(), 'a')));
    EXPECT_FALSE(open_web_page(engine, base + std::string(kMaxWebUrl - base.size() + 1, 'a')));
    EXPECT_EQ(handed.size(), 1u);
}

// The real launcher, with a stand-in xdg-open on PATH: success only when it says so, and it inherits none
// of the game's open files.
TEST(WebPageLauncher, ReportsOpenedOnlyWhenXdgOpenSucceededAndHandsItNoOpenFile) {
    test::TempDir dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto fds = dir.path() / "fds.txt";
    // No opener is set on this engine, so open_web_page goes through the real launcher.
    Engine engine{EngineConfig{}};
    log::init(dir.path());  // the log file is open while the browser starts
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // The error code form does not throw if an entry has gone by the time it is read; the
        // empty result then fails the name check and is skipped.
        const auto target = std::filesystem::read_symlink(entry.path(), ec);
        if (target.filename() != "chalkline.log") continue;
        const int fd = std::stoi(entry.path().filename().string());
        // A descriptor with this flag is closed by the kernel on exec, which keeps the log from
        // reaching the started program.
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "the log is opened close-on-exec";
    }
    const char* old_path = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = old_path ? old_path : "";
    // The test's folder comes first so that its script is found before any other xdg-open, while
    // the system folders stay for the ls that the script runs.
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    // The %s in the first script takes the path of the listing file. The exit status decides the
    // outcome: 0 counts as opened, 3 does not.
    const struct {
        const char* name;
        const char* script;  // empty: no xdg-open at all
        bool opened;
    } cases[] = {
        {"lists its files", "#!/bin/sh\nls -l /proc/self/fd > '%s'\nexit 0\n", true},
        {"finds no browser", "#!/bin/sh\nexit 3\n", false},
        {"missing", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script of the case before would otherwise still be there when the missing one is
        // tested.
        std::filesystem::remove(bin / "xdg-open");
        if (*c.script) {
            char text[512];
            std::snprintf(text, sizeof text, c.script, fds.c_str());
            test::write_file(bin / "xdg-open", text);
            // A newly written file is not executable by default, and without that permission the
            // script could not be run.
            chmod((bin / "xdg-open").c_str(), 0755);
        }
        clear_opened_web_pages(engine);
        log::take_recent();
        EXPECT_EQ(open_web_page(engine, "https://example.com/privacy"), c.opened);
        EXPECT_EQ(opened_web_pages(engine).size(), c.opened ? 1u : 0u);
        bool said_opened = false;
        for (const LogLine& l : log::take_recent()) said_opened |= l.text.rfind("Opened web page", 0) == 0;
        EXPECT_EQ(said_opened, c.opened);
    }
    setenv("PATH", saved.c_str(), 1);
    const std::string listing = test::read_file(fds);
    // This shows that the listing was really written; on an empty one the next check would pass
    // without proving anything.
    EXPECT_NE(listing.find("fd"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("chalkline.log"), std::string::npos) << listing;
    log::shutdown();
}

}  // namespace
}  // namespace cl
