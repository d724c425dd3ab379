#include "platform/services/web_pages.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace cl {
namespace {

class WebPagesTest : public ::testing::Test {
protected:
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
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u) << c.url;
        const auto logs = log::take_recent();
        ASSERT_EQ(logs.size(), 1u) << c.url;
        EXPECT_EQ(logs[0].level, c.opens ? "info" : "warning") << c.url;
        for (char ch : logs[0].text)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "log line stays one line";
    }
    EXPECT_EQ(opened_web_pages(engine).size(), 5u);
    EXPECT_EQ(opened_web_pages(engine).front(), "https://example.com/privacy");
}

TEST_F(WebPagesTest, APageTheOpenerCouldNotOpenIsNotRecorded) {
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
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.com/first"});
    EXPECT_EQ(opened_web_pages(engine).size(), 1u);
}

}  // namespace
}  // namespace cl
