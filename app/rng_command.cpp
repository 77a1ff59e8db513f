// `sandcove rng`: writes draws of a random source.
#include <CLI/CLI.hpp>

#include "app/commands.h"

namespace sandcove {

void addRngCommand(CLI::App& /*app*/, int& /*exitCode*/) {}

}  // namespace sandcove
