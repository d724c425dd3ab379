/*
 * Checks text fitting and shared font faces against the font files in the source assets. The first
 * test sends a table of strings through fit() and checks size, line count, box and words. The
 * second compares what one TextLayout renders, measures and wraps with a font newly opened for
 * each case. That single layout serves the whole second table, so the order of its rows matters:
 * each row starts from the face state the rows before it left behind.
 */
#include <string>

#include <SDL_ttf.h>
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
        // Zero skips the line count check, as in the last row, where the text does not fit.
        int lines;  // expected
        bool shrunk, fits;
    };
    // Rows with px equal to min_px leave no room to shrink, so they can pass only by breaking
    // lines; a lower min_px lets the size give way.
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
        // Both sides are booleans: the last row must have gone below 30 px even though it still
        // does not fit at 28.
        EXPECT_EQ(f.px < c.px, c.shrunk) << f.px;
        EXPECT_GE(f.px, c.min_px);
        if (c.fits) {
            EXPECT_LE(f.w, c.width);
            EXPECT_LE(f.h, c.height);
        }
        // the box is the lines at the font's line height
        EXPECT_EQ(f.h % static_cast<int>(f.lines.size()), 0);
        // Lines are joined with one space and newlines in the input become spaces, so "READY\nSET"
        // and its two lines both read "READY SET".
        std::string joined;
        for (const std::string& l : f.lines) joined += (joined.empty() ? "" : " ") + l;
        std::string flat = c.text;
        for (char& ch : flat)
            if (ch == '\n') ch = ' ';
        EXPECT_EQ(joined, flat) << "no words lost";
    }
}

// The label sizes of a scene share one face per weight. What it renders at a size and an outline, after
// whatever sizes came before, must be what a font opened at that size renders.
TEST(TextLayoutTest, OneFacePerWeightRendersAsAFontOpenedAtEachSize) {
    const auto fonts = std::filesystem::path(CHALKLINE_SOURCE_ASSETS) / "fonts";
    TextLayout layout(fonts);
    ASSERT_TRUE(layout.ready());
    // Gives the surface's raw bytes with its size appended, so equal bytes in another shape still
    // differ. A failed render gives an empty string. Wrap length 0 breaks at newlines only.
    auto pixels = [](TTF_Font* f, const char* text) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text, SDL_Color{255, 255, 255, 255}, 0);
        if (!s) return std::string();
        std::string bytes(static_cast<const char*>(s->pixels), static_cast<std::size_t>(s->pitch) * s->h);
        bytes += "|" + std::to_string(s->w) + "x" + std::to_string(s->h);
        SDL_FreeSurface(s);
        return bytes;
    };
    struct Case {
        bool bold;
        int px, outline;
        const char* text;
    };
    // shrinking, growing, an outline on and off again, the other weight between
    const Case cases[] = {
        {true, 96, 0, "Playground Exchange"},
        {true, 45, 3, "READY\nSET"},
        {true, 45, 0, "READY\nSET"},
        {false, 19, 1, "Reward in 5 s"},
        {true, 115, 8, "GO"},
        {false, 19, 0, "Reward in 5 s"},
        {true, 14, 0, "Thanks for watching"},
        {true, 14, 1, "Thanks for watching"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + " px, outline " + std::to_string(c.outline));
        TTF_Font* fresh = TTF_OpenFont(
            (fonts / (c.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).string().c_str(), c.px);
        ASSERT_NE(fresh, nullptr);
        if (c.outline) TTF_SetFontOutline(fresh, c.outline);
        TTF_Font* shared = layout.font(c.bold, c.px, c.outline);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(fresh));
        const std::string want = pixels(fresh, c.text);
        // Two failed renders would compare equal, so the reference must have pixels before the
        // comparison means anything.
        EXPECT_FALSE(want.empty());
        EXPECT_EQ(pixels(shared, c.text), want);
        int widest = 0, fresh_widest = 0;
        EXPECT_EQ(layout.wrap(shared, "Steer with the joystick or WASD", 200, widest),
                  layout.wrap(fresh, "Steer with the joystick or WASD", 200, fresh_widest));
        EXPECT_EQ(widest, fresh_widest);
        TTF_CloseFont(fresh);
        // a label shrunk through many sizes opens no more
        layout.fit("Thanks for watching, the reward is yours", c.bold, 90, 10, 120, 40);
        // Two is one face for bold plus one for regular, however many sizes and outlines were
        // asked for.
        EXPECT_LE(layout.open_fonts(), 2u);
    }
    layout.release_fonts();
    EXPECT_EQ(layout.open_fonts(), 0u);
}

}  // namespace
}  // namespace cl
