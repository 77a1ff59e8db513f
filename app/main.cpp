// The sandcove command: the game and its tools.
#include <CLI/CLI.hpp>

#include <string>

#include "app/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Sandcove: a beach-themed five-reel video slot, its lucky wheel, and the tools to build machines"};
    app.set_version_flag("--version", std::string("sandcove ") + SANDCOVE_VERSION);
    app.require_subcommand(1);

    int exitCode = sandcove::EXIT_OK;
    sandcove::addPlayCommand(app, exitCode);
    sandcove::addCheckCommand(app, exitCode);
    sandcove::addRngCommand(app, exitCode);
    sandcove::addSimulateCommand(app, exitCode);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? sandcove::EXIT_OK : sandcove::EXIT_USAGE;
    }
    return exitCode;
}
