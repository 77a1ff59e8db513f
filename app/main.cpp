// The sandcove command: the game and its tools.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/cli/commands.h"
#include "app/play/write_failure.h"

namespace {

// Output that could not be written fails the run, as a failed command does, and says why.
int withOutputWritten(const CLI::App& app, int exitCode) {
    auto failure = sandcove::standardOutputFailure();
    if (!failure) return exitCode;
    std::string prefix = "sandcove";
    // Adds the parsed command, so the message reads "sandcove play: ...", or just "sandcove: ..."
    // when there is none.
    for (const CLI::App* command : app.get_subcommands()) prefix += " " + command->get_name();
    std::cerr << prefix << ": " << *failure << "\n";
    // An earlier failure code is kept; only success turns into a failure.
    return exitCode == sandcove::EXIT_OK ? sandcove::EXIT_FAILURE_FOUND : exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    sandcove::bufferStandardOutput();
    CLI::App app{"Sandcove: a beach-themed five-reel video slot, its lucky wheel, and the tools to build machines"};
    app.set_version_flag("--version", std::string("sandcove ") + SANDCOVE_VERSION);
    app.require_subcommand(1);

    int exitCode = sandcove::EXIT_OK;
    sandcove::addPlayCommand(app, exitCode);
#if SANDCOVE_DESIGNER_COMMANDS
    // The designer's tools; the browser's program only plays.
    sandcove::addCheckCommand(app, exitCode);
    sandcove::addRngCommand(app, exitCode);
    sandcove::addSimulateCommand(app, exitCode);
    sandcove::addAnalyseCommand(app, exitCode);
#endif

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return withOutputWritten(app, code == 0 ? sandcove::EXIT_OK : sandcove::EXIT_USAGE);
    }
    return withOutputWritten(app, exitCode);
}
