// The atomic write-out: temporary file, flush, rename, flush of the directory.
#include "engine/store/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/store/file_descriptor.h"
#include "engine/store/lasting_storage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

Error stepFailed(const std::string& step, int error) { return Error{step + ": " + std::strerror(error)}; }

// Writes every byte, resuming after interruptions; 0 when done, else the error.
int writeAll(int fd, std::string_view text) {
    const char* next = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t count = ::write(fd, next, left);
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        next += count;
        left -= static_cast<std::size_t>(count);
    }
    return 0;
}

// Makes a finished rename in the directory durable.
Result<void> flushDirectory(const fs::path& directory) {
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        int error = errno;
        return stepFailed("opening directory " + directory.string(), error);
    }
    // Some file systems cannot sync a directory (EINVAL); the rename has happened all the same.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) {
        int error = errno;
        return stepFailed("flushing directory " + directory.string(), error);
    }
    return {};
}

}  // namespace

Result<void> writeFileAtomically(const fs::path& file, std::string_view text, std::optional<fs::perms> permissions) {
    fs::path directory = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::path temporary = file;
    temporary += ".tmp";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        int error = errno;
        return stepFailed("creating " + temporary.string(), error);
    }
    // Each step keeps errno before a message is built, which may allocate and change it.
    auto fail = [&temporary](const std::string& step, int error) {
        ::unlink(temporary.c_str());
        return stepFailed(step, error);
    };
    // A stale temporary keeps its old mode through O_TRUNC, so the mode is set explicitly.
    if (permissions && ::fchmod(fd.get(), static_cast<mode_t>(*permissions & fs::perms::mask)) != 0) {
        int error = errno;
        return fail("setting the permissions of " + temporary.string(), error);
    }
    if (int error = writeAll(fd.get(), text); error != 0) return fail("writing " + temporary.string(), error);
    if (::fsync(fd.get()) != 0) {
        int error = errno;
        return fail("flushing " + temporary.string(), error);
    }
    if (int error = fd.close(); error != 0) return fail("closing " + temporary.string(), error);
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int error = errno;
        return fail("replacing the file", error);
    }
    if (Result<void> flushed = flushDirectory(directory); !flushed) return flushed;
    keepWrittenFiles();
    return {};
}

Result<void> writeOutputFile(const fs::path& file, std::string_view bytes) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        return writeFileAtomically(file, bytes);
    }
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd.valid()) {
        int error = errno;
        return stepFailed("opening " + file.string(), error);
    }
    if (int error = writeAll(fd.get(), bytes); error != 0) return stepFailed("writing " + file.string(), error);
    if (int error = fd.close(); error != 0) return stepFailed("closing " + file.string(), error);
    return {};
}

}  // namespace engine
