#pragma once
#include <filesystem>
#include <string>

#include "platform/core/rotating_file.h"

namespace cl {

// A file of records, one JSON object a line, appended and written through line by line so that a crash
// leaves whole lines behind, and rotated as the log is. Opened at the first line; the folder is created
// when missing; anything but a regular file in its place is refused.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file, std::size_t max_bytes = RotatingFile::kDefaultBytes)
        : file_(std::move(file), max_bytes) {}

    // false with why set when the line could not be written whole
    bool append(const std::string& line, std::string& why) { return file_.append(line, why); }
    const std::filesystem::path& path() const { return file_.path(); }

private:
    RotatingFile file_;
};

}  // namespace cl
