#include "engine/base/file_log_sink.h"

#include <cerrno>
#include <cstring>

namespace engine {

Result<std::unique_ptr<FileLogSink>> FileLogSink::open(const std::filesystem::path& file) {
    std::FILE* stream = std::fopen(file.c_str(), "a");
    if (stream == nullptr) {
        int error = errno;
        return Error{"cannot open " + file.string() + ": " + std::strerror(error)};
    }
    return std::unique_ptr<FileLogSink>(new FileLogSink(file, stream));
}

// Every message was flushed as it came, so closing has nothing left to write.
FileLogSink::~FileLogSink() { std::fclose(stream_); }

void FileLogSink::write(LogLevel, std::string_view message) {
    errno = 0;
    bool written = std::fwrite(message.data(), 1, message.size(), stream_) == message.size() &&
                   std::fputc('\n', stream_) != EOF && std::fflush(stream_) == 0;
    if (!written) noteFailure(errno);
    // A stream that failed once stays failed; clearing it lets the next message try again.
    std::clearerr(stream_);
}

void FileLogSink::noteFailure(int error) {
    if (failure_) return;
    failure_ = "cannot write the log to " + file_.string() + ": " +
               (error != 0 ? std::strerror(error) : "the write failed, and part of the log is lost");
}

}  // namespace engine
