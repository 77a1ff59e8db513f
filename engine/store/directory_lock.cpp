// The directory lock: flock on a lock file, taken without waiting.
#include "engine/store/directory_lock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) : file_(directory / FILE_NAME) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        fail(Status::unavailable, "creating directory " + directory.string() + ": " + error.message());
        return;
    }
    // Read-only is enough for flock, and lets an existing lock file in a read-only directory serve.
    // O_NONBLOCK: a FIFO put in the lock file's place must not hold up the start.
    fd_ = ::open(file_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd_ < 0) {
        int openError = errno;
        fail(Status::unavailable, "opening " + file_.string() + ": " + std::strerror(openError));
        return;
    }
    int result = 0;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        int lockError = errno;
        if (lockError == EWOULDBLOCK) {
            fail(Status::heldElsewhere, "another program holds the lock " + file_.string());
        } else {
            fail(Status::unavailable, "locking " + file_.string() + ": " + std::strerror(lockError));
        }
        return;
    }
    status_ = Status::held;
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

void DirectoryLock::fail(Status status, const std::string& problem) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    status_ = status;
    problem_ = problem;
}

}  // namespace engine
