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
#include <string_view>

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

}  // namespace fuzzsupport
