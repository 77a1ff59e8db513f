// Shared pieces of the fuzz targets.
//
// Each target defines LLVMFuzzerTestOneInput. Built with libFuzzer (SANDCOVE_FUZZ) it is driven by
// the fuzzer; in the ordinary build the same function is linked with replay_main.cpp, which feeds it
// every file of the seed corpus and of the regressions, so an input that once crashed stays fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/base/log.h"

namespace fuzzsupport {

// Drops every log message: the readers log each bad input, and the fuzzer makes millions of them.
class QuietLogSink final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

// Installs the quiet sink for the rest of the process.
inline void silenceLogs() {
    static QuietLogSink sink;
    engine::setLogSink(&sink);
}

// Ends the process when a property of the reader does not hold, so the fuzzer keeps the input.
inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", property);
    std::abort();
}

inline std::string_view asText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A directory of this process's own for the files a target reads, removed when the process ends normally. It lives
// on /dev/shm when that exists, where the readers' flushes cost nothing.
class WorkDirectory {
public:
    explicit WorkDirectory(const std::string& target) {
        namespace fs = std::filesystem;
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("sandcove-" + target + "-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path_);
    }
    ~WorkDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Empties the directory and writes the input as the file.
    void holdOnly(const std::filesystem::path& file, const uint8_t* data, size_t size) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    int files() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
        return count;
    }

private:
    std::filesystem::path path_;
};

}  // namespace fuzzsupport
