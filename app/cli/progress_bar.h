// A one-line progress bar for long runs, redrawn in place on a terminal:
// "[##########..........]  50%  5,000,000 / 10,000,000 spins  8.21 M/s  1 s left".
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace sandcove {

// The bar's text for `done` of `total` after `seconds`.
std::string progressLine(std::uint64_t done, std::uint64_t total, double seconds);

class ProgressBar {
public:
    // Draws on out only when shown is true (callers pass whether out is a terminal).
    ProgressBar(std::FILE* out, std::uint64_t total, bool shown);
    ~ProgressBar() { finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void update(std::uint64_t done);
    // Clears the bar's line; nothing more is drawn.
    void finish();

    // True when standard error is a terminal.
    static bool standardErrorIsTerminal();

private:
    std::FILE* out_;
    std::uint64_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace sandcove
