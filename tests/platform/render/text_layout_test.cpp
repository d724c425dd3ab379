#include <string>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "platform/render/text_layout.h"

namespace cl {
namespace {

TEST(TextLayoutTest, WrapsAtTheLineHeightThenShrinksDownToTheMinimum) {
    TextLayout layout(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "fonts");
    ASSERT_TRUE(layout.ready());
    const std::string guide = "Steer with the joystick or WASD";
    struct Case {
        const char* what;
        std::string text;
        int px, min_px, width, height;
        int lines;  // expected
        bool shrunk, fits;
    };
    const Case cases[] = {
        {"fits as it is", "GO", 40, 30, 400, 60, 1, false, true},
        {"two lines when the box is tall enough", guide, 30, 30, 300, 80, 2, false, true},
        {"smaller, when the box is too low for two lines", guide, 30, 10, 300, 40, 2, true, true},
        {"a word wider than the box shrinks", "WONDERFUL", 60, 10, 120, 80, 1, true, true},
        {"newlines break lines", "READY\nSET", 30, 30, 400, 80, 2, false, true},
        {"no room even at the minimum", guide, 30, 28, 100, 30, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextFit f = layout.fit(c.text, true, c.px, c.min_px, c.width, c.height);
        EXPECT_EQ(f.fits, c.fits);
        if (c.lines) {
            EXPECT_EQ(static_cast<int>(f.lines.size()), c.lines);
        }
        EXPECT_EQ(f.px < c.px, c.shrunk) << f.px;
        EXPECT_GE(f.px, c.min_px);
        if (c.fits) {
            EXPECT_LE(f.w, c.width);
            EXPECT_LE(f.h, c.height);
        }
        // the box is the lines at the font's line height
        EXPECT_EQ(f.h % static_cast<int>(f.lines.size()), 0);
        std::string joined;
        for (const std::string& l : f.lines) joined += (joined.empty() ? "" : " ") + l;
        std::string flat = c.text;
        for (char& ch : flat)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(joined, flat) << "no words lost";
    }
}

// A label shrunk to fit tries many sizes; only the one it is drawn at may stay open, and the sizes tried
// must measure as the drawn font does.
TEST(TextLayoutTest, ShrinkingKeepsOnlyTheDrawnSizeOpenAndMeasuresAsItDraws) {
    TextLayout layout(std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "fonts");
    ASSERT_TRUE(layout.ready());
    struct Case {
        const char* what;
        std::string text;
        bool bold;
        int px, min_px, width, height;
    };
    const Case cases[] = {
        {"a long name down many sizes", "Playground Exchange", true, 96, 12, 300, 80},
        {"wrapped and lowered", "Thanks for watching, the reward is yours", false, 60, 10, 260, 70},
        {"to the minimum", "Steer with the joystick or WASD", true, 40, 20, 90, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layout.release_fonts();
        const TextFit f = layout.fit(c.text, c.bold, c.px, c.min_px, c.width, c.height);
        ASSERT_LT(f.px, c.px) << "the case must shrink";
        TTF_Font* drawn = layout.font(c.bold, f.px);
        ASSERT_NE(drawn, nullptr);
        EXPECT_LE(layout.open_fonts(), 2u) << "the measuring font and the drawn size";
        int widest = 0;
        EXPECT_EQ(layout.wrap(drawn, c.text, c.width, widest), f.lines);
        EXPECT_EQ(widest, f.w);
        // fitting again with the drawn size open gives the same answer
        const TextFit again = layout.fit(c.text, c.bold, c.px, c.min_px, c.width, c.height);
        EXPECT_EQ(again.px, f.px);
        EXPECT_EQ(again.lines, f.lines);
        EXPECT_EQ(again.h, f.h);
    }
    layout.release_fonts();
    EXPECT_EQ(layout.open_fonts(), 0u);
}

}  // namespace
}  // namespace cl
