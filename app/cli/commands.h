// The subcommands of `sandcove`. Each adds itself to the command line and,
// when it is the one chosen, runs and stores the process exit code.
#pragma once

#include <string_view>

namespace CLI {
class App;
}

namespace sandcove {

// Exit codes shared by every command.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILURE_FOUND = 1;
inline constexpr int EXIT_USAGE = 2;

// Writes the command's error line, "<prefix><message>", to the error stream and returns the exit code.
int reportCommandError(std::string_view prefix, std::string_view message, int exitCode);

void addPlayCommand(CLI::App& app, int& exitCode);
void addCheckCommand(CLI::App& app, int& exitCode);
void addRngCommand(CLI::App& app, int& exitCode);
void addSimulateCommand(CLI::App& app, int& exitCode);
void addAnalyseCommand(CLI::App& app, int& exitCode);

}  // namespace sandcove
