#include "app/machine_problems.h"

#include <iostream>

#include "app/commands.h"

namespace sandcove {

// Returns the failure code even for an empty list, so a caller with nothing to report must not
// call it.
int reportMachineProblems(const std::string& file, const std::vector<core::MachineProblem>& problems) {
    for (const core::MachineProblem& problem : problems) std::cout << file << ": " << core::describe(problem) << "\n";
    return EXIT_FAILURE_FOUND;
}

void reportMachineWarnings(std::ostream& out, const std::string& file,
                           const std::vector<core::MachineProblem>& warnings) {
    for (const core::MachineProblem& warning : warnings) {
        out << file << ": warning: " << core::describe(warning) << "\n";
    }
}

}  // namespace sandcove
