/*
 * Hands text to SDL's clipboard or to a substitute writer, and remembers each text that was
 * accepted; the writer and the list live in one process-wide state.
 */
#include "platform/services/clipboard.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace cl {
namespace {

struct State {
    std::function<bool(const std::string&)> writer;
    std::vector<std::string> copied;
};

State& state() {
    // Built on first use, so it does not depend on the order in which statics of different files
    // are initialised.
    static State s;
    return s;
}

bool sdl_copy(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;  // headless: recorded only
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log::warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace

bool copy_to_clipboard(const std::string& text) {
    State& s = state();
    const bool ok = s.writer ? s.writer(text) : sdl_copy(text);
    // A refused text leaves no entry.
    if (ok) s.copied.push_back(text);
    return ok;
}

void set_clipboard_writer(std::function<bool(const std::string&)> writer) {
    state().writer = std::move(writer);
}

const std::vector<std::string>& copied_texts() {
    return state().copied;
}

void clear_copied_texts() {
    state().copied.clear();
}

}  // namespace cl
