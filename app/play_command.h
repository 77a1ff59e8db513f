// `sandcove play`: runs the game's scenes; headless, on a fixed-step clock,
// optionally driven by a script of presses and writing an event trace.
#pragma once

#include <filesystem>
#include <optional>

namespace sandcove {

struct PlayOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> trace;
    std::optional<long long> seed;
    std::optional<std::filesystem::path> dataDir;
};

// Runs the game; returns the process exit code.
int runPlay(const PlayOptions& options);

}  // namespace sandcove
