/*
 * Locks a folder by opening a file in it and putting an exclusive flock on the descriptor without
 * waiting. The open descriptor is the lock, so closing it lets go.
 */
#include "platform/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cl {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::take(const std::filesystem::path& folder, std::string& why) {
    const auto file = folder / "chalkline.lock";
    // O_NONBLOCK: a FIFO in its place must not hang the start
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return Result::Unavailable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = file.string() + " is not a regular file";
        return Result::InUse;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so it is saved first.
        const int err = errno;
        ::close(fd);
        why = err == EWOULDBLOCK ? "another Chalkline is running on it" : std::strerror(err);
        return err == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
    }
    // The earlier lock goes only once the new one is held, so a failed take() leaves it in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Taken;
}

}  // namespace cl
