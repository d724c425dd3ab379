#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cl {

// Puts plain text on the desktop's clipboard through SDL (no shell, no other process). Without a video
// session (headless runs) the text is only recorded. True when the text was handed over.
bool copy_to_clipboard(const std::string& text);
// Replaces the clipboard, e.g. to refuse in tests; an empty function restores it.
void set_clipboard_writer(std::function<bool(const std::string&)> writer);
// Every text handed over so far, oldest first.
const std::vector<std::string>& copied_texts();
void clear_copied_texts();

}  // namespace cl
