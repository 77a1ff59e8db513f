#include "app/cli/commands.h"

#include <iostream>

namespace sandcove {

int reportCommandError(std::string_view prefix, std::string_view message, int exitCode) {
    std::cerr << prefix << message << "\n";
    return exitCode;
}

}  // namespace sandcove
