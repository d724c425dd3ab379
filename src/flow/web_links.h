#pragma once
#include <string>

namespace cl {

class Engine;

// The page addresses of the game's settings; an address left out of them is empty.
struct PageAddresses {
    std::string developer, privacy, store;
};
PageAddresses load_page_addresses(Engine& engine);

// Opens the page in the desktop's browser; when it cannot (no browser, a refused address) the scene's
// notice says so instead of nothing happening.
bool open_page_or_say_why(Engine& engine, const std::string& url);

}  // namespace cl
