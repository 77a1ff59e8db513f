// `sandcove play`: runs the game's scenes.
#pragma once

#include <filesystem>
#include <optional>

namespace sandcove {

struct PlayOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> dataDir;
};

// Runs the game; returns the process exit code.
int runPlay(const PlayOptions& options);

}  // namespace sandcove
