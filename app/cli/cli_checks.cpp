#include "app/cli/cli_checks.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/base/decimal_text.h"

namespace sandcove {
namespace {

namespace fs = std::filesystem;

// Values quoted in messages are cut after this many characters.
constexpr std::size_t LONGEST_QUOTE = 40;

std::string quoted(const std::string& text) {
    if (text.size() <= LONGEST_QUOTE) return "'" + text + "'";
    return "'" + text.substr(0, LONGEST_QUOTE) + "...'";
}

template <typename Number>
std::optional<Number> parsedWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

fs::path normalised(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

}  // namespace

CLI::Validator nonNegativeCount() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            try {
                std::size_t used = 0;
                long long value = std::stoll(text, &used);
                if (used == text.size() && value >= 0) return {};
            } catch (const std::exception&) {
            }
            return "expected a whole number of 0 or more, got " + quoted(text);
        },
        "COUNT");
}

CLI::Validator int32Number() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (parsedWhole<std::int32_t>(text)) return {};
            return "expected a whole number from -2147483648 to 2147483647, got " + quoted(text);
        },
        "INT");
}

CLI::Validator finiteNumberWithin(double lowest, double highest, std::string range) {
    return CLI::Validator(
        [lowest, highest, range](const std::string& text) -> std::string {
            double value = 0;
            const char* end = text.data() + text.size();
            auto [stop, error] = engine::readDecimal(text.data(), end, value);
            bool parsed = error == std::errc() && stop == end;
            if (parsed && std::isfinite(value) && value >= lowest && value <= highest) return {};
            return "expected " + range + ", got " + quoted(text);
        },
        "NUMBER");
}

std::optional<std::uint64_t> parseByteSize(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = engine::readDecimal(text.data(), end, value);
    if (error != std::errc() || !std::isfinite(value) || value <= 0) return std::nullopt;
    std::string unit(stop, end);
    if (!unit.empty()) unit[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
    static const std::pair<const char*, int> UNITS[] = {{"", 0},     {"B", 0},   {"K", 10},   {"KB", 10}, {"KiB", 10},
                                                        {"M", 20},   {"MB", 20}, {"MiB", 20}, {"G", 30},  {"GB", 30},
                                                        {"GiB", 30}, {"T", 40},  {"TB", 40},  {"TiB", 40}};
    for (const auto& [name, shift] : UNITS) {
        if (unit != name) continue;
        double bytes = std::ldexp(value, shift);
        if (bytes < 1 || bytes > static_cast<double>(std::numeric_limits<std::uint64_t>::max() / 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(bytes);
    }
    return std::nullopt;
}

CLI::Validator byteSize() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            if (parseByteSize(text)) return {};
            return "expected a size such as 4G, 512M or 1.5GiB, got " + quoted(text);
        },
        "SIZE");
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) {
        bool same = fs::equivalent(a, b, error);
        if (!error) return same;
    }
    return normalised(a) == normalised(b);
}

std::optional<std::string> outputOverwritesInput(const NamedFile& output, const std::vector<NamedFile>& inputs) {
    for (const NamedFile& input : inputs) {
        std::error_code error;
        fs::file_status status = fs::status(input.path, error);
        if (fs::exists(status) && !fs::is_regular_file(status)) continue;
        if (!sameFile(output.path, input.path)) continue;
        return output.role + " " + output.path.string() + " names the same file as " + input.role + " " +
               input.path.string() + ", which writing would overwrite; choose another file";
    }
    return std::nullopt;
}

}  // namespace sandcove
