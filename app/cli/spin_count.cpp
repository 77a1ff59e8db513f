#include "app/cli/spin_count.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sandcove {
namespace {

engine::Error bad(std::string_view text, const std::string& why) {
    return engine::Error{"'" + std::string(text) + "' is not a spin count: " + why +
                         " (write e.g. 100000, 1e6, 2.5k or 10M)"};
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The power of ten of a suffix letter, or -1.
int suffixPower(char c) {
    switch (c) {
        case 'k':
        case 'K':
            return 3;
        case 'm':
        case 'M':
            return 6;
        case 'g':
        case 'G':
        case 'b':
        case 'B':
            return 9;
        default:
            return -1;
    }
}

}  // namespace

engine::Result<std::uint64_t> parseSpinCount(std::string_view text, std::uint64_t most) {
    std::string_view rest = text;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())) != 0) rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())) != 0) rest.remove_suffix(1);
    if (rest.empty()) return bad(text, "it is empty");
    if (rest.front() == '-') return bad(text, "a count cannot be negative");
    if (rest.front() == '+') rest.remove_prefix(1);

    // The digits of the number without its point, and how many came after the point.
    std::string digits;
    long long afterPoint = 0;
    std::size_t at = 0;
    bool separatorAllowed = false;
    for (; at < rest.size(); ++at) {
        char c = rest[at];
        if (isDigit(c)) {
            digits += c;
            separatorAllowed = true;
        } else if ((c == '_' || c == ',') && separatorAllowed && at + 1 < rest.size() && isDigit(rest[at + 1])) {
            separatorAllowed = false;
        } else {
            break;
        }
    }
    if (at < rest.size() && rest[at] == '.') {
        for (++at; at < rest.size() && isDigit(rest[at]); ++at) {
            digits += rest[at];
            ++afterPoint;
        }
    }
    if (digits.empty()) return bad(text, "it has no digits");

    long long exponent = 0;
    if (at < rest.size() && (rest[at] == 'e' || rest[at] == 'E')) {
        ++at;
        if (at < rest.size() && rest[at] == '+') ++at;
        if (at < rest.size() && rest[at] == '-') return bad(text, "a negative exponent makes a fraction");
        std::size_t start = at;
        // Any exponent from 1000 on is too large; counting stops growing there.
        for (; at < rest.size() && isDigit(rest[at]); ++at) {
            exponent = std::min(exponent * 10 + (rest[at] - '0'), 1000LL);
        }
        if (at == start) return bad(text, "the exponent has no digits");
    } else if (at < rest.size() && suffixPower(rest[at]) >= 0) {
        exponent = suffixPower(rest[at]);
        ++at;
    }
    if (at != rest.size()) return bad(text, "'" + std::string(rest.substr(at)) + "' does not belong to a number");

    // digits * 10^(exponent - afterPoint) must be whole.
    long long shift = exponent - afterPoint;
    while (shift < 0) {
        if (digits.back() != '0') return bad(text, "it is not a whole number");
        digits.pop_back();
        ++shift;
        if (digits.empty()) digits = "0";
    }
    std::uint64_t value = 0;
    auto tooLarge = [&] { return bad(text, "the most is " + std::to_string(most)); };
    for (char c : digits) {
        auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > most / 10 || value * 10 + digit > most) return tooLarge();
        value = value * 10 + digit;
    }
    for (long long i = 0; i < shift && value != 0; ++i) {
        if (value > most / 10) return tooLarge();
        value *= 10;
    }
    if (value < 1) return bad(text, "at least 1 spin is needed");
    return value;
}

}  // namespace sandcove
