/*
 * Appends records through a raw descriptor and moves to a new file when the next record would not
 * fit. append() opens the file if needed, rotates and opens again when it is full, then writes;
 * size_ follows what was written, so the system is asked only at opening. A failed write closes
 * the file, and the next append() opens it again and reads its real size.
 */
#include "platform/core/rotating_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cl {

namespace fs = std::filesystem;

int open_regular_for_append(const fs::path& file, std::string& why) {
    // O_NONBLOCK: opening a FIFO for writing with no reader would wait for one for ever
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        // ENXIO is what a FIFO without a reader gives here.
        why = errno == ENXIO ? "not a regular file" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

RotatingFile::RotatingFile(fs::path file, std::size_t max_bytes, int keep)
    : file_(std::move(file)), max_bytes_(max_bytes), keep_(keep < 1 ? 1 : keep) {}

RotatingFile::~RotatingFile() {
    close();
}

void RotatingFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RotatingFile::open(std::string& why) {
    if (fd_ >= 0) return true;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fd_ = open_regular_for_append(file_, why);
    if (fd_ < 0) return false;
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return true;
}

void RotatingFile::rotate() {
    close();
    auto numbered = [&](int i) { return fs::path(file_.string() + "." + std::to_string(i)); };
    std::error_code ec;
    fs::remove(numbered(keep_), ec);
    // Goes from the highest number down, so no file lands on one still to be moved: with keep 3,
    // .2 becomes .3, then .1 becomes .2. A missing one only sets ec.
    for (int i = keep_ - 1; i >= 1; --i) fs::rename(numbered(i), numbered(i + 1), ec);
    fs::rename(file_, numbered(1), ec);
}

bool RotatingFile::append(std::string_view record, std::string& why) {
    if (!open(why)) return false;
    // An empty file takes a record of any size, since rotating would not make more room.
    if (size_ > 0 && size_ + record.size() > max_bytes_) {
        rotate();
        if (!open(why)) return false;
    }
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t n = ::write(fd_, record.data() + done, record.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing was written";
            close();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    size_ += done;
    return true;
}

}  // namespace cl
