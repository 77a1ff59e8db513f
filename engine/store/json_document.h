// The JSON text of machine files: parsing that says where a syntax error
// stands and which keys are given twice; the JSON paths that problems are
// reported at lie in machine_paths.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/machine_file.h"

namespace core {

// A machine document; objects keep the order of their keys, so problems come in the order of the file.
using MachineJson = nlohmann::ordered_json;

// Parses the text, adding a problem for a syntax error (with its line and column) and for each key
// given twice in one object; no document when the text is not JSON.
std::optional<MachineJson> parseMachineJson(std::string_view text, std::vector<MachineProblem>& problems);
// The text with every byte outside printable ASCII (possibly broken UTF-8) replaced by '?'.
std::string printable(std::string_view text);

}  // namespace core
