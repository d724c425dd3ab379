/*
 * Checks how TextLayout fits a string into a box, using the fonts from the source assets. Each
 * table row gives a text, a wanted and a minimum pixel size and a box; the loop compares the fit
 * with the row's expectations and then checks rules that hold for every row, such as keeping all
 * the words.
 */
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
        // A line count of 0 leaves the count unchecked: in the row that does not fit, only the
        // failure and the size matter.
        if (c.lines) {
            EXPECT_EQ(static_cast<int>(f.lines.size()), c.lines);
        }
        // Shrunk means any size below the wanted one. Rows with equal wanted and minimum sizes,
        // such as 30 and 30, leave no room for it.
        EXPECT_EQ(f.px < c.px, c.shrunk) << f.px;
        EXPECT_GE(f.px, c.min_px);
        if (c.fits) {
            EXPECT_LE(f.w, c.width);
            EXPECT_LE(f.h, c.height);
        }
        // the box is the lines at the font's line height
        EXPECT_EQ(f.h % static_cast<int>(f.lines.size()), 0);
        // Lines are joined with single spaces and newlines in the source text become spaces, so
        // "READY\nSET" must come back as "READY SET".
        std::string joined;
        for (const std::string& l : f.lines) joined += (joined.empty() ? "" : " ") + l;
        std::string flat = c.text;
        for (char& ch : flat)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(joined, flat) << "no words lost";
    }
}

}  // namespace
}  // namespace cl
