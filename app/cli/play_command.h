// `sandcove play`: runs the game's scenes in a window on the real clock; or
// headless, on a fixed-step clock; or drawn offscreen on the fixed-step clock,
// writing screenshots. Each may be driven by a script of presses and write an
// event trace.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
    // The PNG file of the last frame of an offscreen run.
    std::optional<std::filesystem::path> screenshot;
    // K and DIR of --screenshot-every K DIR, as given.
    std::vector<std::string> screenshotEvery;
    // WIDTHxHEIGHT of the window or the screenshots, as given.
    std::optional<std::string> size;
    // The demo shell's scene instead of the slot scene.
    bool demo = false;
    // The debug panel on the themed machine from the start.
    bool debugPanel = false;
    // The local ad network switched off.
    bool noAds = false;
    // The file the platform log is appended to, instead of standard error.
    std::optional<std::filesystem::path> log;
};

// Runs the game; returns the process exit code.
int runPlay(const PlayOptions& options);

}  // namespace sandcove
