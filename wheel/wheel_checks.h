// What `sandcove check` reads besides machine files: wheel files and prize
// lists, told apart from machines by their top-level keys.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/store/json_problem.h"

namespace Kestrelo {

enum class CheckedFileKind { machine, wheelFile, prizeList };

// "prizeList" makes a prize list, "prizes" with "spinTurnCost" a wheel file; anything else, text that is not
// JSON included, is read as a machine file.
CheckedFileKind kindOfCheckedFile(std::string_view text);

// The problems of a wheel file read from text, with its local prize list and its pictures, which lie relative
// to directory.
std::vector<engine::JsonProblem> wheelFileProblems(std::string_view text, const std::filesystem::path& directory);
// The problems of a prize list.
std::vector<engine::JsonProblem> prizeListProblems(std::string_view text);
// What looks wrong in a valid prize list: entries that no slice uses.
std::vector<engine::JsonProblem> prizeListWarnings(std::string_view text);

}  // namespace Kestrelo
