// Reading the fields of the wheel's JSON files (wheel files and prize lists)
// into plain records. Each read either gives the value or adds a problem at
// the value's JSON path and gives nothing, so that one pass reports every
// problem of a file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/json_document.h"

namespace Kestrelo {

using WheelJson = engine::JsonDocument;

class JsonFields {
public:
    explicit JsonFields(std::vector<engine::JsonProblem>& problems) : problems_(&problems) {}

    void problem(const std::string& path, std::string message);
    // Adds "expected <what>, got <value>" at path.
    void expected(const WheelJson& value, const std::string& path, std::string_view what);

    // The member of an object, or nullptr with a problem when it is missing.
    const WheelJson* required(const WheelJson& object, const std::string& path, std::string_view key);
    // Adds an "unknown key" problem for each member of the object whose key is not in known.
    void unknownKeys(const WheelJson& object, const std::string& path, std::initializer_list<std::string_view> known);

    std::optional<std::int32_t> int32(const WheelJson& value, const std::string& path);
    std::optional<float> number(const WheelJson& value, const std::string& path);
    std::optional<std::string> text(const WheelJson& value, const std::string& path);

private:
    std::vector<engine::JsonProblem>* problems_;
};

// How a value is shown in a message: short, printable, lists and objects by their kind.
std::string shownJson(const WheelJson& value);

}  // namespace Kestrelo
