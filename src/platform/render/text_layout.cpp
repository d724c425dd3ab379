/*
 * Finds the font size and line breaks with which a text fits a box. fit() starts at the wanted
 * size, sets the face through font(), breaks the text with wrap() and steps down until it fits or
 * the minimum is reached. Each weight has one shared face, so a font pointer keeps its size and
 * outline only until the next call that sets the same weight.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

#include <SDL_ttf.h>

#include "platform/log/log.h"

namespace cl {

TextLayout::TextLayout(std::filesystem::path fonts_dir) : fonts_dir_(std::move(fonts_dir)) {
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_) log::error(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextLayout::~TextLayout() {
    release_fonts();
}

void TextLayout::release_fonts() {
    for (Face& face : faces_) {
        if (face.font) TTF_CloseFont(face.font);
        // Resetting the whole face clears failed as well, so a font that could not be opened is
        // tried again after a release.
        face = Face{};
    }
}

std::size_t TextLayout::open_fonts() const {
    std::size_t n = 0;
    for (const Face& face : faces_) n += face.font != nullptr;
    return n;
}

// One face per weight, set to each size and outline as it is used: a font opened per size (about 170 KB
// with its shaping tables) stayed open until the scene changed, and labels ask for dozens of sizes.
TTF_Font* TextLayout::font(bool bold, int px, int outline) {
    Face& face = faces_[bold ? 1 : 0];
    if (!face.font) {
        if (!ready_ || face.failed) return nullptr;
        const auto file = fonts_dir_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        face.font = TTF_OpenFont(file.string().c_str(), px);
        if (!face.font) {
            face.failed = true;
            log::error("cannot open the font " + file.string() + ": " + TTF_GetError());
            return nullptr;
        }
        face.px = px;
    }
    // each change drops the face's glyph cache, so only a real change is made
    if (face.px != px || face.outline != outline) {
        if (face.outline != 0) TTF_SetFontOutline(face.font, 0);
        if (face.px != px && TTF_SetFontSize(face.font, px) != 0) return nullptr;
        if (outline > 0) TTF_SetFontOutline(face.font, outline);
        face.px = px;
        face.outline = outline;
    }
    return face.font;
}

std::vector<std::string> TextLayout::wrap(TTF_Font* f, const std::string& text, int width, int& widest) {
    std::vector<std::string> lines;
    widest = 0;
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        return s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0 ? 0 : w;
    };
    std::size_t from = 0;
    // The <= lets an empty text give one empty line, and a text ending in a newline a last empty
    // one.
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string paragraph = text.substr(from, end - from);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word = paragraph.substr(at, space - at);
            at = space + 1;
            if (word.empty()) continue;
            const std::string longer = line.empty() ? word : line + " " + word;
            // The first word of a line is taken unmeasured. If it is too wide, widest ends up
            // above width, which is how fit() learns that it has to shrink the text.
            if (!line.empty() && measure(longer) > width) {
                widest = std::max(widest, measure(line));
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        widest = std::max(widest, measure(line));
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

TextFit TextLayout::fit(const std::string& text, bool bold, int px, int min_px, int width, int height) {
    TextFit out;
    px = std::max(px, 1);
    min_px = std::clamp(min_px, 1, px);
    // The step is a sixteenth of the size but at least 1: 64 goes to 60, 57, 54, and below 32 it
    // goes pixel by pixel. Clamping to min_px makes the last try land exactly on the minimum.
    for (int size = px;; size -= std::max(1, size / 16)) {
        size = std::max(size, min_px);
        TTF_Font* f = font(bold, size);
        // If the first size already has no font, px stays 0, which draw_label() takes as nothing
        // to render.
        if (!f) return out;
        int widest = 0;
        out.lines = wrap(f, text, width, widest);
        out.px = size;
        out.w = widest;
        out.h = static_cast<int>(out.lines.size()) * TTF_FontLineSkip(f);
        out.fits = out.w <= width && out.h <= height;
        if (out.fits || size == min_px) return out;
    }
}

}  // namespace cl
