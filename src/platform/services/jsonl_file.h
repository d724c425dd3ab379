#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

namespace cl {

// A file of records, one JSON object a line, appended and flushed line by line so that a crash leaves
// whole lines behind. Opened at the first line; the folder is created when missing.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // false with why set when the line could not be written whole
    bool append(const std::string& line, std::string& why);
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
};

}  // namespace cl
