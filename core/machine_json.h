// The JSON text of machine files: parsing that says where a syntax error
// stands and which keys are given twice, and the JSON paths that problems
// are reported at ("symbolSets[2].symbols[0]").
#pragma once

#include <cstddef>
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
// The path of a key of the object at path ("key" at the top level).
std::string childPath(const std::string& path, std::string_view key);
// The path of an element of the list at path.
std::string indexPath(const std::string& path, std::size_t index);
// The text with every byte outside printable ASCII (possibly broken UTF-8) replaced by '?'.
std::string printable(std::string_view text);

}  // namespace core
