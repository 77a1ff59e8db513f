// Information and error logs of the platform.
//
// Every message goes to the current sink. The default sink writes every message
// to standard error, keeping standard output for a command's own results, which
// scripts read; a FileLogSink (file_log_sink.h) appends them to a file instead; tests install a
// CapturingLogSink to read what was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, error };

// Receives every log message.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view message) = 0;
};

// Writes every message to stderr, one a line.
class ConsoleLogSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view message) override;
};

// Keeps every message in memory, for tests.
class CapturingLogSink final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    void write(LogLevel level, std::string_view message) override;
    const std::vector<Entry>& entries() const { return entries_; }
    // True when some message of the level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// Installs a sink while it lives and puts the previous one back afterwards.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_;
};

// Replaces the current sink; returns the previous one. nullptr restores the console.
LogSink* setLogSink(LogSink* sink);

// Writes an information message.
void logInfo(std::string_view message);
// Writes an error message.
void logError(std::string_view message);

}  // namespace engine
