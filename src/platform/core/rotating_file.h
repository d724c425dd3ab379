#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cl {

// Opens a file for appending only when it is a regular file or absent (then created): a FIFO, device or
// folder in its place is refused at once instead of blocking the game. Close-on-exec, so a launched
// browser never inherits it. The descriptor, or -1 with why set.
int open_regular_for_append(const std::filesystem::path& file, std::string& why);

// A file appended to record by record and written through at once, so that a crash leaves whole records
// behind. When the next record would take it past max_bytes it is renamed file.1 (file.1 becomes file.2,
// ... up to file.<keep>, the oldest dropped; keep is at least 1) and a new file begins. Opened at the first
// record; the folder is created when missing.
class RotatingFile {
public:
    static constexpr std::size_t kDefaultBytes = 5 * 1024 * 1024;
    static constexpr int kDefaultKeep = 3;

    explicit RotatingFile(std::filesystem::path file, std::size_t max_bytes = kDefaultBytes,
                          int keep = kDefaultKeep);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // opens the file now; false with why set when it cannot be used
    bool open(std::string& why);
    // false with why set when the record could not be written whole
    bool append(std::string_view record, std::string& why);
    const std::filesystem::path& path() const { return file_; }

private:
    void close();
    void rotate();

    std::filesystem::path file_;
    std::size_t max_bytes_;
    int keep_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace cl
