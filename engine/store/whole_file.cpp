// Whole-file reads: open, check the type on the open file, read up to the bound.
#include "engine/store/whole_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/store/file_descriptor.h"

namespace engine {
namespace {

constexpr std::uintmax_t MEBIBYTE = 1024U * 1024U;
constexpr const char* CANNOT_READ = "cannot read the file: ";

std::string largestText() { return std::to_string(LARGEST_WHOLE_FILE / MEBIBYTE) + " MiB"; }

Error systemError(int error) { return Error{CANNOT_READ + std::string(std::strerror(error))}; }

// What a file that is not a regular file is, for messages.
std::string typeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// Refuses what the caller does not take, and a regular file whose size is already known to be too large.
Result<void> checkType(int fd, FileTypes accepted) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return systemError(errno);
    if (accepted == FileTypes::regular && !S_ISREG(status.st_mode)) {
        return Error{CANNOT_READ + ("it is " + typeName(status.st_mode)) + ", not a regular file"};
    }
    if (S_ISDIR(status.st_mode)) return Error{CANNOT_READ + std::string("it is a directory")};
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > LARGEST_WHOLE_FILE) {
        return Error{"the file has " + std::to_string(status.st_size) + " bytes; files of more than " + largestText() +
                     " are not read"};
    }
    return {};
}

// Reads to the end, or one chunk past the bound for a file that grows or has no size of its own.
Result<std::string> readAll(int fd) {
    std::string bytes;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return systemError(errno);
        }
        if (count == 0) return bytes;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
        if (bytes.size() > LARGEST_WHOLE_FILE) {
            return Error{"the file goes on past " + largestText() + "; files of more than that are not read"};
        }
    }
}

// A terminal named as the file does not become the program's controlling terminal. When only regular files are
// taken, a FIFO is opened without waiting for a writer, which could take for ever; its type then refuses it.
int openForReading(const std::filesystem::path& file, FileTypes accepted) {
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (accepted == FileTypes::regular ? O_NONBLOCK : 0);
    return ::open(file.c_str(), flags);
}

Result<std::string> readOpened(const FileDescriptor& fd, FileTypes accepted) {
    if (Result<void> type = checkType(fd.get(), accepted); !type) return type.error();
    return readAll(fd.get());
}

}  // namespace

Result<std::string> readWholeFile(const std::filesystem::path& file, FileTypes accepted) {
    FileDescriptor fd(openForReading(file, accepted));
    if (!fd.valid()) return systemError(errno);
    return readOpened(fd, accepted);
}

Result<std::optional<std::string>> readWholeFileIfExists(const std::filesystem::path& file, FileTypes accepted) {
    FileDescriptor fd(openForReading(file, accepted));
    if (!fd.valid()) {
        int error = errno;
        // ENOTDIR: a folder on the way is a file, so the file cannot exist either.
        if (error == ENOENT || error == ENOTDIR) return std::optional<std::string>();
        return systemError(error);
    }
    Result<std::string> bytes = readOpened(fd, accepted);
    if (!bytes) return bytes.error();
    return std::optional<std::string>(std::move(bytes.value()));
}

}  // namespace engine
