// SaveEditor: the settings and last results that the machine tool keeps in a
// machine's "edsave" record. Nothing in the game reads them; the simulator
// command takes its default spin count from returnPercentItterations.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace wins {

struct SaveEditor {
    // Run the simulation again whenever a setting changes.
    bool autoCompute = false;
    // The last run's return, its totals and its rows as the tool shows them.
    float returnPercent = 0;
    int returnTotalWon = 0;
    int returnTotalBet = 0;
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

}  // namespace wins
