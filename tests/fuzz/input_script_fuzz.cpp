// Fuzz target: the input script reader of headless play, and the check of its supplied results
// against a machine (the three-reel fixture).
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/play/input_script.h"
#include "core/machine_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The machine is read on the first call and kept in a function-local static, so later inputs share
// one copy. The check on the read comes before value(), and a fixture that does not read ends the
// process.
const core::SlotConfig& fixtureMachine() {
    static const core::SlotConfig machine = [] {
        auto read = core::readMachineFile(std::filesystem::path(SANDCOVE_FIXTURES) / "machines" / "three_reel.json");
        fuzzsupport::require(read.ok(), "the three-reel fixture machine reads");
        return read.value().slot;
    }();
    return machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    auto presses = sandcove::parseInputScript(std::string(fuzzsupport::asText(data, size)));
    if (!presses) {
        fuzzsupport::require(!presses.error().message.empty(), "a refused script says why");
        return 0;
    }
    const auto& list = presses.value();
    // Equal moments pass, since the comparison is strict: presses at 5, 5 and 9 count as sorted, 9
    // before 5 does not.
    fuzzsupport::require(
        std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.at < b.at; }),
        "presses come sorted by moment");
    for (const sandcove::ScriptedPress& press : list) {
        fuzzsupport::require(press.at >= 0 && !press.control.empty() && press.line > 0,
                             "every press has a moment, a control and a line");
        // A press without a result passes here whatever its control is, so a plain spin press is
        // accepted too.
        fuzzsupport::require(!press.result || press.control == "spin", "only spin presses carry a result");
    }
    (void)sandcove::resultsUnfitForMachine(list, fixtureMachine());
    return 0;
}
