#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

struct LogLine {
    std::string level;  // "debug", "info", "warning" or "error"
    std::string text;
};

namespace log {

// Starts writing every line to data_dir/chalkline.log (rotating, 5 MiB x 3); empty path = no file.
// May be called again: the file switches to the new folder.
void init(const std::filesystem::path& data_dir);
// Debug line (per-frame traces): memory and file only, and only while debug lines are on.
void debug(std::string_view text);
// Debug lines are off unless asked for (--debug).
void set_debug(bool on);
// whether debug lines are on: a per-frame trace skips making its text when they are not
bool debug_on();
// Information line: memory and file only.
void info(std::string_view text);
// Warning line: memory, file and stderr.
void warning(std::string_view text);
// Error line: memory, file and stderr.
void error(std::string_view text);
// Every line since the last call, oldest first (at most the last 1000).
std::vector<LogLine> take_recent();
// Flushes and closes the file and the console; lines are kept in memory only until the next init.
void shutdown();

}  // namespace log
}  // namespace cl
