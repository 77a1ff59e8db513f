#include "app/cli/machine_problems.h"

#include <iostream>
#include <utility>

#include "app/cli/commands.h"
#include "core/machine_edsave.h"
#include "core/machine_validation.h"
#include "returns/simulator/save_editor.h"

namespace sandcove {

int reportMachineProblems(const std::string& file, const std::vector<core::MachineProblem>& problems) {
    for (const core::MachineProblem& problem : problems) std::cout << file << ": " << core::describe(problem) << "\n";
    return EXIT_FAILURE_FOUND;
}

std::vector<core::MachineProblem> machineFileWarnings(const core::MachineFile& machine) {
    std::vector<core::MachineProblem> warnings = core::machineWarnings(machine);
    for (core::MachineProblem& warning : wins::saveEditorWarnings(core::edsaveOf(machine))) {
        warnings.push_back(std::move(warning));
    }
    return warnings;
}

void reportMachineWarnings(std::ostream& out, const std::string& file,
                           const std::vector<core::MachineProblem>& warnings) {
    for (const core::MachineProblem& warning : warnings) {
        out << file << ": warning: " << core::describe(warning) << "\n";
    }
}

std::vector<core::MachineProblem> summarisedPictureWarnings(const core::MachineFile& machine) {
    std::vector<core::MachineProblem> missing = core::pictureProblems(machine);
    if (missing.empty()) return {};
    std::string count = missing.size() == 1 ? "1 picture" : std::to_string(missing.size()) + " pictures";
    return {{"", count + " of the machine cannot be shown (" + core::describe(missing.front()) +
                     (missing.size() > 1 ? "; `sandcove check --maths` lists them all" : "") +
                     "); the maths needs none of them"}};
}

std::optional<core::MachineFile> readMachineToRun(const std::string& file, std::string& bytes, int& exitCode) {
    core::MachineResult<core::MachineFile> read = core::readMachineFile(file, bytes);
    if (!read) {
        exitCode = reportMachineProblems(file, read.error());
        return std::nullopt;
    }
    std::vector<core::MachineProblem> problems = core::validateMachine(read.value(), core::PictureCheck::skipped);
    if (!problems.empty()) {
        exitCode = reportMachineProblems(file, problems);
        return std::nullopt;
    }
    reportMachineWarnings(std::cerr, file, summarisedPictureWarnings(read.value()));
    reportMachineWarnings(std::cerr, file, machineFileWarnings(read.value()));
    return std::move(read.value());
}

}  // namespace sandcove
