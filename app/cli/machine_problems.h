// How the commands report the problems of a machine file: one line each,
// "MACHINE.json: <path>: <what is wrong>"; and its warnings, one line each,
// "MACHINE.json: warning: <path>: <what looks wrong>".
#pragma once

#include <optional>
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
// The pictures of a machine whose maths alone is to run, which need not be there: none when every one loads, else
// one warning that counts them and quotes the first.
std::vector<core::MachineProblem> summarisedPictureWarnings(const core::MachineFile& machine);
// A machine file read and checked for a command that runs its maths (simulate, analyse): its problems are printed
// and give `exitCode`; its warnings, with the pictures that are missing or do not load, go to standard error.
// `bytes` gets what was read, so that a report names the machine by the hash of the bytes it ran (a second read
// could differ: a pipe, a file edited meanwhile).
std::optional<core::MachineFile> readMachineToRun(const std::string& file, std::string& bytes, int& exitCode);

}  // namespace sandcove
