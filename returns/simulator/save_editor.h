// SaveEditor: the settings and last results that the machine tool keeps in a
// machine's "edsave" record. Nothing in the game reads them; the simulator
// command takes its default spin count from returnPercentItterations and,
// when asked to, writes its results into the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/machine_file.h"

namespace wins {

struct SaveEditor {
    // Run the simulation again whenever a setting changes.
    bool autoCompute = false;
    // The last run's return in percent, its totals and its rows as the tool shows them. The totals are 64-bit:
    // a long run bets far more than 32 bits can count.
    float returnPercent = 0;
    std::uint64_t returnTotalWon = 0;
    std::uint64_t returnTotalBet = 0;
    std::string returnData;
    // Spins of a run.
    int returnPercentItterations = 10000;
    // Which panels of the tool are open.
    bool showBasicSettingsPanel = false;
    bool showSymbolSetupPanel = false;
    bool symbolDeclarations = false;
    bool showOccurences = false;
    bool showSymbolSetsPanel = false;
    bool showLinesSetupPanel = false;
    bool showReturnPanel = false;
    bool showNotificationsPanel = true;

    friend bool operator==(const SaveEditor&, const SaveEditor&) = default;
};

// Reads the record from a machine file's edsave JSON. Reading is lenient, as
// the record belongs to the tool: a key that is missing, unknown or holds a
// value of the wrong type (or out of range) leaves its field at the default,
// and anything that is not an object gives the defaults.
SaveEditor readSaveEditor(const nlohmann::ordered_json& edsave);
// The keys that reading leaves at their defaults for a value of the wrong type or out of range, each with its
// JSON path from the machine file ("edsave.returnPercentItterations"); a record that is neither an object nor
// absent is one such warning. Warnings, not problems: the game never reads the record.
std::vector<core::MachineProblem> saveEditorWarnings(const nlohmann::ordered_json& edsave);
// Writes the last run's results of save (returnPercent, returnTotalWon, returnTotalBet, returnData) into the
// record. Its other keys stay as they are, and each key keeps its place; a key the record lacks is added at its
// end. A record that is not an object becomes one holding the results alone.
void writeReturnResults(const SaveEditor& save, nlohmann::ordered_json& edsave);

}  // namespace wins
