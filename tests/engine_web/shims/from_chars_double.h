// LLVM 14's libc++ has no std::from_chars for floating point, which the engine reads SVG sizes with: one for double,
// on strtod, read as from_chars reads (no leading space or plus sign, the C locale's point).
#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const string text(first, last);
    if (text.empty() || isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') {
        return {first, errc::invalid_argument};
    }
    char* end = nullptr;
    errno = 0;
    const double read = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc{}};
}
}  // namespace std
