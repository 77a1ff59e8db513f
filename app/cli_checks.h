// Validators for command-line values, with messages a user understands.
#pragma once

#include <CLI/CLI.hpp>

namespace sandcove {

// Accepts whole numbers of 0 and more.
CLI::Validator nonNegativeCount();

}  // namespace sandcove
