// The platform log kept in a file, for runs whose standard error goes
// elsewhere or is read by a script (`sandcove play --log FILE`).
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/result.h"

namespace engine {

// Appends every message to a file, one a line, each written out at once, so a run that ends abruptly keeps what it
// logged. A write that fails is kept with its reason; later messages are still tried.
class FileLogSink final : public LogSink {
public:
    // The sink of the file, made when missing; fails with "cannot open <file>: <the system's reason>".
    static Result<std::unique_ptr<FileLogSink>> open(const std::filesystem::path& file);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void write(LogLevel level, std::string_view message) override;
    // Why a message could not be written, from the first failure on; nothing while every write worked.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    FileLogSink(std::filesystem::path file, std::FILE* stream) : file_(std::move(file)), stream_(stream) {}
    void noteFailure(int error);

    std::filesystem::path file_;
    std::FILE* stream_;
    std::optional<std::string> failure_;
};

}  // namespace engine
