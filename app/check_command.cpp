// `sandcove check MACHINE.json`: validates a machine file.
#include <CLI/CLI.hpp>

#include "app/commands.h"

namespace sandcove {

void addCheckCommand(CLI::App& /*app*/, int& /*exitCode*/) {}

}  // namespace sandcove
