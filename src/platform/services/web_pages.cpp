/*
 * Checks web addresses, hands accepted ones to a browser and records those that were taken.
 * open_web_page() validates first, then uses the engine's opener if one is set, else
 * launch_browser(), which opens a tab in the Emscripten build and runs xdg-open elsewhere. Opener
 * and record share one state object held by the engine. The xdg-open path can hold the caller for
 * about 1.5 seconds while it waits for an exit status.
 */
#include "platform/services/web_pages.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace cl {
namespace {

struct WebPageState {
    std::function<bool(const std::string&)> opener;
    std::vector<std::string> opened;
};

WebPageState& state(Engine& engine) {
    return engine.run_state<WebPageState>();
}

// Only s is lowered, so prefix must be given in lower case. A string shorter than the prefix does
// not match.
bool starts_with_nocase(const std::string& s, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The address as it can safely appear in a log line.
std::string printable(const std::string& url) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        // Control bytes become hex escapes, so they cannot break up the log line: 0x1b splits into
        // 1 and 11 and is written as \x1b.
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return url.size() > 200 ? out + "..." : out;
}

#ifdef __EMSCRIPTEN__
// In the browser the page opens in a new tab; a blocked popup is the browser's "no".
bool launch_browser(const std::string& url) {
    const int opened = EM_ASM_INT(
        {
            var page = window.open(UTF8ToString($0), '_blank');
            if (page) page.opener = null;  // the new tab cannot reach back into the game
            return page ? 1 : 0;
        },
        url.c_str());
    if (!opened) log::warning("Could not open the web page: the browser blocked the new tab");
    return opened != 0;
}
#else
// xdg-open hands the page to the desktop's browser and exits: its status says whether that worked. One
// that is still running after this long is taken as the browser itself, started.
constexpr auto kOpenerWait = std::chrono::milliseconds(1500);

bool launch_browser(const std::string& url) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // whatever a library left open without close-on-exec stays out of the browser
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    // argv needs writable char pointers, so both strings are local copies that live through the
    // spawn call.
    std::string program = "xdg-open", page = url;
    char* argv[] = {program.data(), page.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, so the message is built from rc and not from
    // errno.
    if (rc != 0) {
        log::warning(std::string("Could not open the web page: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + kOpenerWait;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG returns at once, with 0 while the child still runs, so the loop polls about
        // every 10 ms. A return of pid means the child has ended and been reaped.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            log::warning("Could not open the web page: xdg-open " +
                         (WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                            : std::string("was killed")));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child still has to be reaped when it ends, or it would stay as a zombie. The thread
    // outlives this call, so it captures pid by value.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
#endif

}  // namespace

bool is_web_url(const std::string& url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    // Index of the first character after the scheme, where the host must begin.
    std::size_t rest = 0;
    if (starts_with_nocase(url, "https://"))
        rest = 8;
    else if (starts_with_nocase(url, "http://"))
        rest = 7;
    else
        return refuse("only http:// and https:// addresses are opened");
    if (url.size() > kMaxWebUrl) return refuse("the address is longer than 2048 characters");
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not negative and pass
    // this test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return refuse("the address holds a control character or a space");
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return refuse("the address has no host");
    return true;
}

bool open_web_page(Engine& engine, const std::string& url) {
    std::string why;
    if (!is_web_url(url, &why)) {
        log::warning("Refused to open web page \"" + printable(url) + "\": " + why);
        return false;
    }
    WebPageState& s = state(engine);
    const bool ok = s.opener ? s.opener(url) : launch_browser(url);
    if (!ok) return false;
    s.opened.push_back(url);
    // is_web_url() has already refused control characters, so the address is logged without
    // printable().
    log::info("Opened web page " + url);
    return true;
}

void set_web_page_opener(Engine& engine, std::function<bool(const std::string&)> opener) {
    state(engine).opener = std::move(opener);
}

const std::vector<std::string>& opened_web_pages(Engine& engine) {
    return state(engine).opened;
}

void clear_opened_web_pages(Engine& engine) {
    state(engine).opened.clear();
}

}  // namespace cl
