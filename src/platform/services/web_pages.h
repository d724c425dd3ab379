#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cl {

class Engine;

// the longest page address the game opens or accepts in its settings, in bytes
constexpr std::size_t kMaxWebUrl = 2048;
// True for an http:// or https:// address (scheme in any case) with a host, at most kMaxWebUrl bytes and no
// control characters or spaces; otherwise false, with the reason in why when given.
bool is_web_url(const std::string& url, std::string* why = nullptr);
// Opens a web page in the desktop's browser through xdg-open (never through a shell); refuses and logs
// anything that is not an http or https address. True only when the page was handed over.
bool open_web_page(Engine& engine, const std::string& url);
// Replaces this engine's browser, e.g. to record pages in headless runs and tests; an empty function
// restores it.
void set_web_page_opener(Engine& engine, std::function<bool(const std::string&)> opener);
// Every page this engine handed over successfully, oldest first.
const std::vector<std::string>& opened_web_pages(Engine& engine);
// Forgets the pages opened so far.
void clear_opened_web_pages(Engine& engine);

}  // namespace cl
