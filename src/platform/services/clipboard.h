#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cl {

class Engine;

// Puts plain text on the desktop's clipboard through SDL (no shell, no other process). Without a video
// session (headless runs) the text is only recorded. True when the text was handed over.
bool copy_to_clipboard(Engine& engine, const std::string& text);
// Replaces this engine's clipboard, e.g. to refuse in tests; an empty function restores it.
void set_clipboard_writer(Engine& engine, std::function<bool(const std::string&)> writer);
// Every text this engine handed over, oldest first.
const std::vector<std::string>& copied_texts(Engine& engine);
void clear_copied_texts(Engine& engine);

}  // namespace cl
