// Scripted presses for headless play: one JSON object a line, for example
//   {"at": 1.5, "press": "spin"}
//   {"at": 9.0, "press": "spin", "result": [[0, 1, 2], [3, 3, 3], [-1, 4, -1]]}
// "at" is the moment in seconds of game time, "press" the name of a control,
// "result" (spin only) the symbols to land: [reel][window row from the top],
// a negative entry left to the random draw. Blank lines and lines starting
// with '#' are skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/slot.h"
#include "engine/base/result.h"

namespace sandcove {

struct ScriptedPress {
    double at = 0;
    std::string control;
    std::optional<core::SuppliedResult> result;
    // Line of the script, for messages.
    int line = 0;
};

// Reads a script; every bad line is reported with its number, and the presses come sorted by moment.
engine::Result<std::vector<ScriptedPress>> readInputScript(const std::filesystem::path& file);
engine::Result<std::vector<ScriptedPress>> parseInputScript(const std::string& text);

}  // namespace sandcove
