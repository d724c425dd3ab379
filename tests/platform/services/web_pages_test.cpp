/*
 * Checks which addresses may be handed to the system's page opener, and what is logged and
 * recorded for each. A recording opener is installed before each test, so no browser starts, and
 * its result can be switched to failure. The opener and the list of opened pages outlive the
 * fixture, so they are reset around every test.
 */
#include "platform/services/web_pages.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace cl {
namespace {

class WebPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_web_page_opener([this](const std::string& url) {
            handed.push_back(url);
            return opener_result;
        });
        clear_opened_web_pages();
        log::take_recent();
    }
    void TearDown() override {
        // The installed opener captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        set_web_page_opener({});
        clear_opened_web_pages();
    }
    std::vector<std::string> handed;
    bool opener_result = true;
};

TEST_F(WebPagesTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme may be in any letter case and must be followed by // and a host. Characters
    // outside ASCII are accepted, while spaces and control characters are refused anywhere. The
    // case with a NUL gives its length of 22, as the string would otherwise end at the NUL and
    // look like a valid address.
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
        EXPECT_EQ(open_web_page(c.url), c.opens) << c.url;
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u) << c.url;
        const auto logs = log::take_recent();
        ASSERT_EQ(logs.size(), 1u) << c.url;
        EXPECT_EQ(logs[0].level, c.opens ? "info" : "warning") << c.url;
        // Refused addresses may hold line breaks, which must not reach the log raw. Without the
        // cast, bytes of non-ASCII text could be negative and count as below 0x20.
        for (char ch : logs[0].text)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "log line stays one line";
    }
    // Unlike handed, this list is not cleared between cases, so it holds the five accepted
    // addresses in order.
    EXPECT_EQ(opened_web_pages().size(), 5u);
    EXPECT_EQ(opened_web_pages().front(), "https://example.com/privacy");
}

TEST_F(WebPagesTest, APageTheOpenerCouldNotOpenIsNotRecorded) {
    opener_result = false;
    EXPECT_FALSE(open_web_page("https://example.com"));
    // The opener was called once, so it is its result that keeps the page out of the list.
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_TRUE(opened_web_pages().empty());
}

}  // namespace
}  // namespace cl
