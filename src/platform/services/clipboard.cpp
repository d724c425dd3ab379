/*
 * Copies text through the engine's own writer when one is set, otherwise through SDL, and
 * remembers what was accepted. Writer and record share one state object held by the engine, so
 * each function here works on the engine it is given.
 */
#include "platform/services/clipboard.h"

#include <SDL.h>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace cl {
namespace {

struct ClipboardState {
    std::function<bool(const std::string&)> writer;
    std::vector<std::string> copied;
};

ClipboardState& state(Engine& engine) {
    return engine.run_state<ClipboardState>();
}

bool sdl_copy(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return true;  // headless: recorded only
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log::warning(std::string("Could not copy to the clipboard: ") + SDL_GetError());
    return false;
}

}  // namespace

bool copy_to_clipboard(Engine& engine, const std::string& text) {
    ClipboardState& s = state(engine);
    // An empty std::function tests false, which is how setting an empty writer brings SDL back.
    const bool ok = s.writer ? s.writer(text) : sdl_copy(text);
    if (ok) s.copied.push_back(text);
    return ok;
}

void set_clipboard_writer(Engine& engine, std::function<bool(const std::string&)> writer) {
    state(engine).writer = std::move(writer);
}

const std::vector<std::string>& copied_texts(Engine& engine) {
    return state(engine).copied;
}

void clear_copied_texts(Engine& engine) {
    state(engine).copied.clear();
}

}  // namespace cl
