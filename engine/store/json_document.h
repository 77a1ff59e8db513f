// Reading JSON documents that came from outside into ordered documents, with
// problems that say where a syntax error stands and which keys are given
// twice; the JSON paths that problems are reported at lie in json_problem.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/json_problem.h"

namespace engine {

// A document whose objects keep the order of their keys, so problems come in the order of the text.
using JsonDocument = nlohmann::ordered_json;

// Parses the text, adding a problem for a syntax error (with its line and column) and for each key given twice
// in one object; no document when the text is not JSON. A text nesting deeper than MOST_JSON_NESTING is refused
// with a problem that says what kind of document needs only a few levels ("a settings file").
std::optional<JsonDocument> parseJsonDocument(std::string_view text, std::vector<JsonProblem>& problems,
                                              std::string_view documentKind);
// The text with every byte outside printable ASCII (possibly broken UTF-8) replaced by '?'.
std::string printable(std::string_view text);

}  // namespace engine
