#include "platform/log/log.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include "platform/core/rotating_file.h"

namespace cl::log {
namespace {

constexpr std::size_t kMaxRecent = 1000;

// The file sink on our own rotating file: it refuses a FIFO or device in the log's place instead of
// blocking on it, and is close-on-exec.
class FileSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit FileSink(std::filesystem::path file) : file_(std::move(file)) {}
    bool open(std::string& why) { return file_.open(why); }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        std::string why;
        file_.append(std::string_view(line.data(), line.size()), why);
    }
    void flush_() override {}

private:
    RotatingFile file_;
};

struct State {
    std::mutex mutex;
    std::deque<LogLine> recent;
    std::shared_ptr<spdlog::logger> logger;  // null before init and after shutdown: memory only
    // read without the lock: a per-frame trace asks every frame whether to make its line at all
    std::atomic<bool> debug{false};
};

// The static is built on first use, so even code running during static initialisation can log.
State& state() {
    static State s;
    return s;
}

void write(spdlog::level::level_enum level, const char* name, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.recent.push_back({name, std::string(text)});
    if (s.recent.size() > kMaxRecent) s.recent.pop_front();
    // The text goes in as an argument, not as the format, so braces in it print unchanged.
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
        auto sink = std::make_shared<FileSink>(file);
        std::string why;
        if (sink->open(why)) {
            sink->set_level(spdlog::level::trace);
            sinks.push_back(sink);
        } else {
            file_error = "Cannot write the log file " + file.string() + ": " + why;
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

bool debug_on() {
    return state().debug.load(std::memory_order_relaxed);
}

void debug(std::string_view text) {
    if (!debug_on()) return;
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
    // Moving the strings out leaves hollow entries in the deque, so it still has to be cleared.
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
