// The sandcove command: the game and its tools.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/play_command.h"

namespace {

// Exit code for a command line that cannot be understood.
constexpr int USAGE_ERROR = 2;

// Accepts whole numbers of 0 and more.
const CLI::Validator NON_NEGATIVE(
    [](const std::string& text) -> std::string {
        try {
            std::size_t used = 0;
            long long value = std::stoll(text, &used);
            if (used == text.size() && value >= 0) return {};
        } catch (const std::exception&) {
        }
        return "expected a whole number of 0 or more, got '" + text + "'";
    },
    "COUNT");

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Sandcove: a beach-themed five-reel video slot, its lucky wheel, and the tools to build machines"};
    app.set_version_flag("--version", std::string("sandcove ") + SANDCOVE_VERSION);
    app.require_subcommand(1);

    sandcove::PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Play the game");
    playCommand->add_flag("--headless", play.headless,
                          "Run without a window, on a fixed-step clock (for tests, QA and machines without a display)");
    playCommand->add_option("--frames", play.frames, "Stop after this many frames (headless default: 3600)")
        ->check(NON_NEGATIVE);
    playCommand->add_option("--data-dir", play.dataDir,
                            "Directory of the stored settings (default: $XDG_DATA_HOME/sandcove or ~/.local/share/sandcove)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : USAGE_ERROR;
    }
    if (playCommand->parsed()) return sandcove::runPlay(play);
    return 0;
}
