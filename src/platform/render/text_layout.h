#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace cl {

// Where a text sits in its rectangle, in real pixels.
struct TextFit {
    int px = 0;                      // the font size it is drawn at
    std::vector<std::string> lines;  // wrapped at word gaps (and at newlines in the text)
    int w = 0, h = 0;                // the text's box: the widest line, lines x the font's line height
    bool fits = true;                // false when even the smallest allowed size overflows the rectangle
};

// Lays label text out with the game's fonts (SDL2_ttf): wraps it to the rectangle's width at the font's line
// height and, when it is still too tall or a word too wide, shrinks it a step at a time down to a minimum
// size.
class TextLayout {
public:
    explicit TextLayout(std::filesystem::path fonts_dir);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    bool ready() const { return ready_; }
    // the font at a size in real pixels, with an outline width, until the next font() or fit(); nullptr
    // when it cannot be opened (logged once)
    TTF_Font* font(bool bold, int px, int outline = 0);
    // closes the fonts (each keeps its glyphs); the next use opens them again
    void release_fonts();
    std::size_t open_fonts() const;
    // sizes in real pixels; min_px above px counts as px
    TextFit fit(const std::string& text, bool bold, int px, int min_px, int width, int height);
    // the lines of text that fit in width at the font (a word wider than width gets a line of its own)
    std::vector<std::string> wrap(TTF_Font* f, const std::string& text, int width, int& widest);

private:
    struct Face {
        TTF_Font* font = nullptr;
        int px = 0, outline = 0;  // what it is set to now
        bool failed = false;
    };
    std::filesystem::path fonts_dir_;
    Face faces_[2];  // regular, bold
    bool ready_ = false;
};

}  // namespace cl
