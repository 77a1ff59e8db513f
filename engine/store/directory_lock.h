// DirectoryLock: keeps a second program off a data directory while one uses it.
//
// It holds an exclusive flock(2) on a lock file inside the directory for as
// long as it lives, and never waits for it. The kernel drops the lock when the
// process ends, however it ends, so a killed program leaves no stale lock; the
// lock file itself stays, empty. The lock is advisory: it keeps out only the
// programs that take it too.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DirectoryLock {
public:
    // Name of the lock file inside the directory.
    static constexpr const char* FILE_NAME = "instance.lock";

    enum class Status {
        // This object holds the lock.
        held,
        // Another holder has it: some other program is using the directory.
        heldElsewhere,
        // The lock could not be taken at all (see problem()), e.g. a read-only directory.
        unavailable,
    };

    // Tries once to take the lock of the directory, creating the directory and the lock file if needed.
    explicit DirectoryLock(const std::filesystem::path& directory);
    // Releases the lock.
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    Status status() const { return status_; }
    // Why the lock is not held, naming the lock file; empty while it is held.
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void fail(Status status, const std::string& problem);

    std::filesystem::path file_;
    int fd_ = -1;
    Status status_ = Status::unavailable;
    std::string problem_;
};

}  // namespace engine
