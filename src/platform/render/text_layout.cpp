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
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    for (TTF_Font*& f : measuring_)
        if (f) {
            TTF_CloseFont(f);
            f = nullptr;
        }
}

std::size_t TextLayout::open_fonts() const {
    std::size_t n = 0;
    for (const auto& [k, f] : fonts_) n += f != nullptr;
    for (TTF_Font* f : measuring_) n += f != nullptr;
    return n;
}

TTF_Font* TextLayout::open(bool bold, int px) const {
    const auto file = fonts_dir_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* f = ready_ ? TTF_OpenFont(file.string().c_str(), px) : nullptr;
    if (!f && ready_) log::error("cannot open the font " + file.string() + ": " + TTF_GetError());
    return f;
}

TTF_Font* TextLayout::font(bool bold, int px, int outline) {
    const auto key = std::make_tuple(bold, px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = open(bold, px);
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

std::vector<std::string> TextLayout::wrap(TTF_Font* f, const std::string& text, int width, int& widest) {
    std::vector<std::string> lines;
    widest = 0;
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        return s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0 ? 0 : w;
    };
    std::size_t from = 0;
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

TTF_Font* TextLayout::measuring_font(bool bold, int px) {
    // a size already open for drawing measures as well; any other is tried on one face resized, since a
    // font opened per size tried would stay open (about 170 KB each) until the scene changes
    if (auto it = fonts_.find(std::make_tuple(bold, px, 0)); it != fonts_.end() && it->second) return it->second;
    TTF_Font*& f = measuring_[bold ? 1 : 0];
    if (!f) {
        f = open(bold, px);
        return f;
    }
    return TTF_SetFontSize(f, px) == 0 ? f : nullptr;
}

TextFit TextLayout::fit(const std::string& text, bool bold, int px, int min_px, int width, int height) {
    TextFit out;
    px = std::max(px, 1);
    min_px = std::clamp(min_px, 1, px);
    for (int size = px;; size -= std::max(1, size / 16)) {
        size = std::max(size, min_px);
        TTF_Font* f = measuring_font(bold, size);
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
