// The sandcove command: the game and its tools.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/play_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Sandcove: a beach-themed five-reel video slot, its lucky wheel, and the tools to build machines"};
    app.set_version_flag("--version", std::string("sandcove ") + SANDCOVE_VERSION);
    app.require_subcommand(1);

    sandcove::PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Play the game");
    playCommand->add_flag("--headless", play.headless,
                          "Run without a window, on a fixed-step clock (for tests, QA and machines without a display)");
    playCommand->add_option("--frames", play.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    playCommand->add_option("--data-dir", play.dataDir,
                            "Directory of the stored settings (default: $XDG_DATA_HOME/sandcove or ~/.local/share/sandcove)");

    CLI11_PARSE(app, argc, argv);
    if (playCommand->parsed()) return sandcove::runPlay(play);
    return 0;
}
