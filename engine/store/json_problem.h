// Problems found in a JSON document that came from outside (a file someone
// edited, a server's answer), each at the JSON path it concerns
// ("symbolSets[2].symbols[0]"), for every stage that reports them: reading,
// checking and building what the document describes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// One thing wrong with a document: where (a JSON path, empty for the document
// as a whole) and a sentence that says what is wrong.
struct JsonProblem {
    std::string path;
    std::string message;

    friend bool operator==(const JsonProblem&, const JsonProblem&) = default;
};

// The problem as one line of text: "path: message", or the message alone.
std::string describe(const JsonProblem& problem);

// The path of a key of the object at path ("key" at the top level).
std::string childPath(const std::string& path, std::string_view key);
// The path of an element of the list at path.
std::string indexPath(const std::string& path, std::size_t index);

}  // namespace engine
