#include "wheel/json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/store/json_problem.h"

namespace Kestrelo {
namespace {

// Values shown in messages are cut after this many characters.
constexpr std::size_t LONGEST_QUOTE = 60;

}  // namespace

std::string shownJson(const WheelJson& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, WheelJson::error_handler_t::replace);
    if (text.size() > LONGEST_QUOTE) text = text.substr(0, LONGEST_QUOTE) + "...";
    return engine::printable(text);
}

void JsonFields::problem(const std::string& path, std::string message) {
    problems_->push_back({path, std::move(message)});
}

void JsonFields::expected(const WheelJson& value, const std::string& path, std::string_view what) {
    std::string message = "expected ";
    message += what;
    message += ", got ";
    message += shownJson(value);
    problem(path, std::move(message));
}

const WheelJson* JsonFields::required(const WheelJson& object, const std::string& path, std::string_view key) {
    auto found = object.find(std::string(key));
    if (found != object.end()) return &*found;
    problem(engine::childPath(path, key), "missing");
    return nullptr;
}

void JsonFields::unknownKeys(const WheelJson& object, const std::string& path,
                             std::initializer_list<std::string_view> known) {
    for (const auto& [key, member] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            problem(engine::childPath(path, key), "unknown key");
        }
    }
}

std::optional<std::int32_t> JsonFields::int32(const WheelJson& value, const std::string& path) {
    constexpr auto lowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr auto highest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // 3.0 counts as whole and 3.5 does not. Infinity equals its own truncation, so isfinite has to
    // rule it out.
    bool whole = value.is_number_integer() || (value.is_number_float() && std::isfinite(value.get<double>()) &&
                                               std::trunc(value.get<double>()) == value.get<double>());
    if (!whole) {
        expected(value, path, "a whole number");
        return std::nullopt;
    }
    // The unsigned test comes first because is_number_integer() is true for unsigned values too,
    // and 2^63 read as int64 would turn negative. A double holds each 32-bit integer exactly, so
    // the range check below is exact at both ends.
    double number = value.is_number_unsigned()  ? static_cast<double>(value.get<std::uint64_t>())
                    : value.is_number_integer() ? static_cast<double>(value.get<std::int64_t>())
                                                : value.get<double>();
    if (number < lowest || number > highest) {
        problem(path, "the number " + shownJson(value) +
                          " is out of range; whole numbers here lie between -2147483648 and 2147483647");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

std::optional<float> JsonFields::number(const WheelJson& value, const std::string& path) {
    if (!value.is_number()) {
        expected(value, path, "a number");
        return std::nullopt;
    }
    double number = value.get<double>();
    // Written as a negated <= so that NaN, which fails each comparison, is refused along with
    // values such as 1e39.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        problem(path, "the number " + shownJson(value) + " is too large");
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Nothing is converted: 12 is refused, "12" and an empty text are accepted.
std::optional<std::string> JsonFields::text(const WheelJson& value, const std::string& path) {
    if (!value.is_string()) {
        expected(value, path, "a text in quotes");
        return std::nullopt;
    }
    return value.get<std::string>();
}

}  // namespace Kestrelo
