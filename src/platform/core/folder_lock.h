#pragma once
#include <filesystem>
#include <string>

namespace cl {

// An exclusive lock on a folder (flock on its chalkline.lock) held while this object lives, so that two
// runs never write one store. The kernel lets go when the process ends, however it ends.
class FolderLock {
public:
    enum class Result {
        Taken,
        InUse,       // another process holds it
        Unavailable  // no lock file could be made there (a read-only folder): nothing to guard
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // why is set unless the lock was taken
    Result take(const std::filesystem::path& folder, std::string& why);

private:
    int fd_ = -1;
};

}  // namespace cl
