// A small valid machine for the machine file tests, and ways to break it one key at a time.
//
// The base machine: 3 reels of 3 rows with no indent; symbols 0 shell,
// 1 starfish (wild), 2 pearl (scatter, one per reel), 3, 4, 5 the bottom, mid
// and top piece of a lighthouse chain; a line set of shells and a scatter
// set of pearls; 2 paylines; bets 1 and 5 (5 disabled). Its pictures are the
// fixture art under tests/fixtures/machines/art.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/machine_file.h"
#include "core/machine_validation.h"

namespace core {

inline void PrintTo(const MachineProblem& problem, std::ostream* out) { *out << '{' << describe(problem) << '}'; }

}  // namespace core

namespace testsupport {

inline std::filesystem::path machineFixtures() { return std::filesystem::path(SANDCOVE_FIXTURES) / "machines"; }

inline nlohmann::json baseMachine() {
    return nlohmann::json::parse(R"({
        "name": "Base",
        "numberOfReels": 3, "reelHeight": 3, "reelIndent": 0,
        "symbolTemplates": ["art/shell.svg", "art/starfish.svg", "art/pearl.svg",
                            "art/lighthouse_bottom.svg", "art/lighthouse_mid.svg", "art/lighthouse_top.svg"],
        "symbolInfo": [{}, {"isWild": true}, {"clampPerReel": 1},
                       {"linked": true, "linkPosition": "Bottom", "link": 4},
                       {"linked": true, "linkPosition": "Mid", "link": 5},
                       {"linked": true, "linkPosition": "Top"}],
        "symbolFrequencies": [10, 2, 2, 3, 0, 0],
        "symbolSets": [{"symbols": [0]}, {"typeofSet": "scatter", "symbols": [2]}],
        "setPays": [{"pays": [0, 0, 10]}, {"pays": [0, 2, 10], "anticipate": [false, true]}],
        "symbolSetNames": ["Shells", "Pearls"],
        "lines": [{"positions": [1, 1, 1]}, {"positions": [0, 1, 2]}],
        "betsPerLine": [{"value": 1, "canBet": true}, {"value": 5, "canBet": false}],
        "credits": {"linesPlayed": 2}
    })");
}

// The base machine with each "/json/pointer": value of the patch object set in it.
inline nlohmann::json patchedMachine(std::string_view patch) {
    nlohmann::json machine = baseMachine();
    const nlohmann::json changes = nlohmann::json::parse(patch);
    for (const auto& [pointer, value] : changes.items()) {
        machine[nlohmann::json::json_pointer(pointer)] = value;
    }
    return machine;
}

inline core::MachineResult<core::MachineFile> readMachine(const nlohmann::json& machine) {
    return core::readMachineText(machine.dump(), machineFixtures());
}

// Every problem of the machine: those of reading it, or else those of validating it.
inline std::vector<core::MachineProblem> problemsOf(const nlohmann::json& machine) {
    core::MachineResult<core::MachineFile> read = readMachine(machine);
    return read ? core::validateMachine(read.value()) : read.error();
}

// The warnings of a machine that reads, or else the problems of reading it.
inline std::vector<core::MachineProblem> warningsOf(const nlohmann::json& machine) {
    core::MachineResult<core::MachineFile> read = readMachine(machine);
    return read ? core::machineWarnings(read.value()) : read.error();
}

}  // namespace testsupport
