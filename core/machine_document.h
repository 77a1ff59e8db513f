// The JSON text of machine files, read by the engine's document reader
// (engine/store/json_document.h), which names a machine file when the text nests too deeply.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/machine_file.h"
#include "engine/store/json_document.h"

namespace core {

// A machine document; objects keep the order of their keys, so problems come in the order of the file.
using MachineJson = engine::JsonDocument;

// Parses the text, adding a problem for a syntax error (with its line and column) and for each key
// given twice in one object; no document when the text is not JSON.
std::optional<MachineJson> parseMachineJson(std::string_view text, std::vector<MachineProblem>& problems);

}  // namespace core
