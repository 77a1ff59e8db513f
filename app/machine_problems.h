// How the commands report the problems of a machine file: one line each,
// "MACHINE.json: <path>: <what is wrong>"; and its warnings, one line each,
// "MACHINE.json: warning: <path>: <what looks wrong>".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/machine_file.h"

namespace sandcove {

// Prints the problems to standard output and returns the exit code for problems found.
int reportMachineProblems(const std::string& file, const std::vector<core::MachineProblem>& problems);
// The warnings of a valid machine: those of its configuration and of its edsave record.
std::vector<core::MachineProblem> machineFileWarnings(const core::MachineFile& machine);
// Prints the warnings to out.
void reportMachineWarnings(std::ostream& out, const std::string& file,
                           const std::vector<core::MachineProblem>& warnings);

}  // namespace sandcove
