// Reading a decimal number from text as std::from_chars does for a double: no leading blanks or "+", the whole
// general form (digits, a point, an exponent, "inf", "nan"), the C locale whatever the process's, and the end of
// what was read. The browser build's standard library has no from_chars for floating point; there the same
// reading runs on strtod.
#pragma once

#include <charconv>

namespace engine {

std::from_chars_result readDecimal(const char* first, const char* last, double& value);

// The strtod-based reading the browser build uses; on every build, so it can be tested beside from_chars.
std::from_chars_result readDecimalByStrtod(const char* first, const char* last, double& value);

}  // namespace engine
