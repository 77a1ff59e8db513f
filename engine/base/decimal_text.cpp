#include "engine/base/decimal_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The end of the number in from_chars's general form that starts at lead (after any "-"): digits, a point and
// digits, an exponent when digits follow it. strtod alone would read further: hexadecimal after "0x", for one.
const char* endOfDigits(const char* lead, const char* last) {
    const char* at = lead;
    while (at != last && isDigit(*at)) ++at;
    if (at != last && *at == '.') {
        ++at;
        while (at != last && isDigit(*at)) ++at;
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && isDigit(*exponent)) {
            at = exponent;
            while (at != last && isDigit(*at)) ++at;
        }
    }
    return at;
}

}  // namespace

std::from_chars_result readDecimalByStrtod(const char* first, const char* last, double& value) {
    const char* lead = first != last && *first == '-' ? first + 1 : first;
    if (lead == last) return {first, std::errc::invalid_argument};
    const bool named = *lead == 'i' || *lead == 'I' || *lead == 'n' || *lead == 'N';  // inf, nan
    const bool digits = isDigit(*lead) || (*lead == '.' && lead + 1 != last && isDigit(lead[1]));
    if (!named && !digits) return {first, std::errc::invalid_argument};
    const std::string text(first, named ? last : endOfDigits(lead, last));
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* end = first + (stop - text.c_str());
    if (errno == ERANGE && (read == HUGE_VAL || read == -HUGE_VAL || read == 0)) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc{}};
}

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    return readDecimalByStrtod(first, last, value);
#endif
}

}  // namespace engine
