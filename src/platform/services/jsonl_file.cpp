/*
 * Appends lines to a file that is opened on demand and flushed after each line.
 */
#include "platform/services/jsonl_file.h"

#include <cerrno>
#include <cstring>

namespace cl {

JsonLinesFile::~JsonLinesFile() {
    if (out_) std::fclose(out_);
}

bool JsonLinesFile::append(const std::string& line, std::string& why) {
    if (!out_) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_ = std::fopen(file_.c_str(), "ae");
        if (!out_) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0) return true;
    // errno is read before fclose can change it; closing makes the next append open the file
    // afresh.
    why = std::strerror(errno);
    std::fclose(out_);
    out_ = nullptr;
    return false;
}

}  // namespace cl
