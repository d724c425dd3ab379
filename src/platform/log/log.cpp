#include "platform/log/log.h"

#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace cl::log {
namespace {

constexpr std::size_t kMaxRecent = 1000;
constexpr std::size_t kFileBytes = 5 * 1024 * 1024;
constexpr std::size_t kFileCount = 3;

struct State {
    std::mutex mutex;
    std::deque<LogLine> recent;
    std::shared_ptr<spdlog::logger> logger;  // null before init and after shutdown: memory only
    bool debug = false;
};

State& state() {
    static State s;
    return s;
}

void write(spdlog::level::level_enum level, const char* name, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.recent.push_back({name, std::string(text)});
    if (s.recent.size() > kMaxRecent) s.recent.pop_front();
    if (s.logger) s.logger->log(level, "{}", text);
}

}  // namespace

void init(const std::filesystem::path& data_dir) {
    // stdout belongs to the scenario runner's answers, so the console is stderr.
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
#ifdef __EMSCRIPTEN__
    // the page's console (and its #log with ?log=1) is where a browser's log is read: every line
    console->set_level(spdlog::level::info);
#else
    console->set_level(spdlog::level::warn);
#endif
    std::vector<spdlog::sink_ptr> sinks{console};
    std::string file_error;
    if (!data_dir.empty()) {
        const auto file = data_dir / "chalkline.log";
        try {
            std::filesystem::create_directories(data_dir);
            auto sink =
                std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kFileBytes, kFileCount);
            sink->set_level(spdlog::level::trace);
            sinks.push_back(sink);
        } catch (const std::exception& e) {
            file_error = "Cannot write the log file " + file.string() + ": " + e.what();
        }
    }
    auto logger = std::make_shared<spdlog::logger>("chalkline", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::trace);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // A crash must not lose the lines just before it; the game writes few of them.
    logger->flush_on(spdlog::level::trace);
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.logger) s.logger->flush();
        s.logger = std::move(logger);
    }
    if (!file_error.empty()) error(file_error);
}

void debug(std::string_view text) {
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.debug) return;
    }
    write(spdlog::level::debug, "debug", text);
}

void set_debug(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.debug = on;
}

void info(std::string_view text) {
    write(spdlog::level::info, "info", text);
}
void warning(std::string_view text) {
    write(spdlog::level::warn, "warning", text);
}
void error(std::string_view text) {
    write(spdlog::level::err, "error", text);
}

std::vector<LogLine> take_recent() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out(std::make_move_iterator(s.recent.begin()),
                             std::make_move_iterator(s.recent.end()));
    s.recent.clear();
    return out;
}

void shutdown() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.logger) s.logger->flush();
    s.logger.reset();
}

}  // namespace cl::log
