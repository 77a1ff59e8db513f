#include "engine/base/log.h"

#include <cstdio>

namespace engine {
namespace {

ConsoleLogSink consoleSink;
LogSink* currentSink = &consoleSink;

}  // namespace

void ConsoleLogSink::write(LogLevel, std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

void CapturingLogSink::write(LogLevel level, std::string_view message) {
    entries_.push_back({level, std::string(message)});
}

bool CapturingLogSink::contains(LogLevel level, std::string_view text) const {
    for (const Entry& entry : entries_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

// Scopes must end in the reverse order of their start, or an older sink is put back too early.
ScopedLogSink::ScopedLogSink(LogSink& sink) : previous_(setLogSink(&sink)) {}

ScopedLogSink::~ScopedLogSink() { setLogSink(previous_); }

LogSink* setLogSink(LogSink* sink) {
    LogSink* previous = currentSink;
    // The pointer is kept non-null, so logInfo and logError call through it unchecked.
    currentSink = sink != nullptr ? sink : &consoleSink;
    return previous;
}

void logInfo(std::string_view message) { currentSink->write(LogLevel::info, message); }

void logError(std::string_view message) { currentSink->write(LogLevel::error, message); }

}  // namespace engine
