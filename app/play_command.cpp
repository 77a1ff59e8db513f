#include "app/play_command.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/cli_checks.h"
#include "app/commands.h"

#include "engine/loop/engine.h"

namespace sandcove {
namespace {

// Headless runs step the clock by one sixtieth of a second per frame.
constexpr double HEADLESS_STEP = 1.0 / 60.0;
// Without --frames a headless run stops after one minute of game time.
constexpr long long DEFAULT_HEADLESS_FRAMES = 3600;

std::filesystem::path settingsFile(const PlayOptions& options) {
    std::filesystem::path directory = options.dataDir ? *options.dataDir : engine::Settings::defaultDataDirectory();
    return directory / engine::Settings::FILE_NAME;
}

}  // namespace

void addPlayCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = app.add_subcommand("play", "Play the game");
    command->add_flag("--headless", options->headless,
                      "Run without a window, on a fixed-step clock (for tests, QA and machines without a display)");
    command->add_option("--frames", options->frames, "Stop after this many frames (headless default: 3600)")
        ->check(nonNegativeCount());
    command->add_option("--data-dir", options->dataDir,
                        "Directory of the stored settings (default: $XDG_DATA_HOME/sandcove or ~/.local/share/sandcove)");
    command->callback([options, &exitCode] { exitCode = runPlay(*options); });
}

int runPlay(const PlayOptions& options) {
    if (!options.headless) {
        std::cerr << "sandcove: this build has no window yet; run `sandcove play --headless`\n";
        return EXIT_USAGE;
    }
    auto settings = std::make_unique<engine::Settings>(settingsFile(options));
    engine::Engine engine(std::make_unique<engine::FixedStepClock>(HEADLESS_STEP), std::move(settings));
    engine.registerScene(0, [](engine::Engine&) {});
    engine.loadScene(0);
    long long frames = options.frames.value_or(DEFAULT_HEADLESS_FRAMES);
    engine.runFrames(frames);
    engine.quit();
    std::cout << "ran " << engine.time().frameCount << " frames (" << engine.time().time << " s of game time)\n";
    return 0;
}

}  // namespace sandcove
