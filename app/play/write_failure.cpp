#include "app/play/write_failure.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace sandcove {
namespace {

// Larger than any command's text output but a long list of machine problems.
constexpr std::size_t STANDARD_OUTPUT_BUFFER = 1 << 16;

// The first failure to write standard output.
std::optional<std::string>& standardOutputFailed() {
    static std::optional<std::string> failure;
    return failure;
}

}  // namespace

std::string cannotWrite(const std::string& target, int error) {
    std::string reason = error != 0 ? std::strerror(error) : "an earlier write failed, and part of the output is lost";
    return "cannot write to " + target + ": " + reason;
}

void bufferStandardOutput() {
    if (::isatty(STDOUT_FILENO) == 0) std::setvbuf(stdout, nullptr, _IOFBF, STANDARD_OUTPUT_BUFFER);
}

void flushStandardOutput() {
    // The stream stops flushing once a write has failed; stdio beneath it is flushed apart and keeps the failure.
    errno = 0;
    std::cout.flush();
    bool flushed = std::fflush(stdout) == 0;
    int error = errno;
    if (flushed && std::cout && std::ferror(stdout) == 0) return;
    if (!standardOutputFailed()) standardOutputFailed() = cannotWrite("standard output", error);
}

std::optional<std::string> standardOutputFailure() {
    flushStandardOutput();
    return standardOutputFailed();
}

engine::Result<void> writeTextFile(const std::filesystem::path& file, std::string_view text) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return engine::Error{cannotWrite(file.string(), errno)};
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    int error = errno;
    bool closed = std::fclose(out) == 0;
    if (written && !closed) error = errno;
    if (!written || !closed) return engine::Error{cannotWrite(file.string(), error)};
    return {};
}

}  // namespace sandcove
