// Fuzz target: the machine file reader and its validation, the path `sandcove check` takes from the
// bytes of a file to its report. Pictures are looked up beside the fixture machines, so inputs grown
// from the fixtures load real art and reach the checks that follow a valid shape.
#include <filesystem>

#include "core/machine_file.h"
#include "core/machine_validation.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Every problem says what is wrong; a problem without a sentence would print a bare path.
void requireSentences(const std::vector<core::MachineProblem>& problems) {
    for (const core::MachineProblem& problem : problems) {
        fuzzsupport::require(!problem.message.empty(), "every machine problem has a message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    static const std::filesystem::path pictures = std::filesystem::path(SANDCOVE_FIXTURES) / "machines";
    core::MachineResult<core::MachineFile> machine = core::readMachineText(fuzzsupport::asText(data, size), pictures);
    if (!machine) {
        fuzzsupport::require(!machine.error().empty(), "a machine that is not read has a problem");
        requireSentences(machine.error());
        return 0;
    }
    std::vector<core::MachineProblem> problems = core::validateMachine(machine.value());
    requireSentences(problems);
    if (problems.empty()) requireSentences(core::machineWarnings(machine.value()));
    return 0;
}
