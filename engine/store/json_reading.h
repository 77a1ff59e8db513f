// Reading JSON text that came from outside (a file someone edited, a line of a
// script, a server's answer), with one bound every reader of the game shares:
// lists and objects may nest at most MOST_JSON_NESTING levels deep.
//
// Copying, printing and destroying a document recurse as deep as it nests, so a
// text of tens of thousands of brackets would overflow the stack wherever its
// document went next, even into an error message. Such a text is refused
// before the parser sees it, with where its nesting goes too deep; the game's
// own files need only a few levels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/result.h"

namespace engine {

// The deepest nesting of lists and objects a JSON text may use.
inline constexpr int MOST_JSON_NESTING = 64;

// The 1-based offset of the bracket that opens a level deeper than MOST_JSON_NESTING, or 0 when there is none.
// Brackets inside strings do not count.
std::size_t tooDeeplyNestedAt(std::string_view text);

// "line 3, column 7": where the character at a 1-based byte offset stands, both counted from 1.
std::string lineAndColumn(std::string_view text, std::size_t byte);

struct JsonReadError {
    // The parser's own message (its exception id, position and reason), or when the text nests too deeply,
    // "lists and objects nest more than 64 levels deep at line 1, column 65".
    std::string message;
    bool nestedTooDeep = false;
};

// The document of the text, or why there is none: nesting deeper than MOST_JSON_NESTING, a syntax error or a
// number too large for a double. Never throws.
Result<nlohmann::json, JsonReadError> readJson(std::string_view text);

}  // namespace engine
