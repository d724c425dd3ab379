#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/scene/json_reader.h"

namespace cl::test {
namespace {

// The fast reader must give exactly what the slow one gives, number kinds included.
TEST(JsonReader, ReadsWhatNlohmannReads) {
    const char* cases[] = {
        R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2], "active": false, "tag": null}]})",
        R"([0, -1, 18446744073709551615, 9223372036854775807, -9223372036854775808, 0.1])",
        R"({"text": "caf\u00e9 \"quoted\" \n line", "empty": {}, "list": []})",
        R"(  {"deep": [[[{"x": [true, false]}]]]}  )",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        nlohmann::json fast;
        std::string error;
        ASSERT_TRUE(parse_json_fast(text, fast, error)) << error;
        const nlohmann::json slow = nlohmann::json::parse(text);
        EXPECT_EQ(fast, slow);
        EXPECT_EQ(fast.dump(),
                  slow.dump());  // same number kinds: 3e2 stays a float, big values stay unsigned
    }
}

TEST(JsonReader, MalformedTextSaysWhere) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(parse_json_fast("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", out, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(parse_json_fast("", out, error));
}

}  // namespace
}  // namespace cl::test
