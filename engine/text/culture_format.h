// Culture-aware text for numbers, money and local dates, backed by ICU on the desktop
// (icu_culture_format.cpp) and by the browser's Intl in the page (intl_culture_format.cpp),
// with the same forms, fallbacks and log lines. In the page the device's culture is the
// browser's language and the process's zone the browser's.
//
// A culture is named by a BCP-47 tag: "en-US", "de-DE", "fr-FR" ("en_US" is accepted too).
// An empty name means the device's culture, which ICU takes from LC_ALL / LANG when it first
// starts. A named culture must be one ICU has data for: an unknown name counts as a failure
// instead of silently becoming the device's culture.
//
// Local dates and times are read in a time zone named by an IANA id ("Europe/Berlin",
// "UTC"). An empty name means the process's zone, which ICU takes from TZ (or
// /etc/localtime) the first time it needs it and keeps for the rest of the process; tests
// pass a zone by name instead of changing TZ.
//
// Moments are std::chrono::sys_seconds rather than system_clock::time_point: the
// nanosecond time_point only reaches back to 1677, and the earliest date (year 1) must fit.
// Mix them with system_clock::now() through std::chrono::floor<std::chrono::seconds>, and
// subtract in seconds: a difference to year 1 overflows in nanoseconds.
//
// Failures (a malformed or unknown culture, an unknown zone, a moment out of range)
// never throw: each logs one error line and falls back to plain decimal digits, to an ISO
// text in UTC, or to an error result.
//
// Main thread only: number formatters are kept in a small cache without locks.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

// The BCP-47 tag of the device's culture, for example "en-US" or "en-US-u-va-posix".
std::string currentCultureName();

// The integer with the culture's digit grouping and no decimals: 1000 reads "1,000" in
// "en-US" and "1.000" in "de-DE"; negative values keep their sign. Cheap when called every
// frame: the formatter is built once per culture and an unchanged value is not reformatted.
std::string formatGroupedInteger(int64_t value, std::string_view culture = "");

// The value as an amount of the culture's currency with no decimal digits: 1000 reads
// "$1,000" in "en-US".
std::string formatCurrencyNoDecimals(int64_t value, std::string_view culture = "en-US");

// The moment as local date and time text in the culture's general form: the short date
// with a four-digit year, a space, and the time with whole seconds, for example
// "12/23/2026 3:04:05 PM" in "en-US" and "23.12.2026 15:04:05" in "de-DE". Only plain
// spaces are written (ICU itself puts a narrow no-break space before AM/PM).
std::string formatLocalDateTime(std::chrono::sys_seconds moment, std::string_view culture = "",
                                std::string_view timeZone = "");

// Reads text written by formatLocalDateTime under the same culture and zone. The whole text
// must match the culture's form strictly; any no-break space may stand for a space. A local
// time that occurs twice when the clocks go back reads as its first occurrence; one that
// the clocks skip is an error.
Result<std::chrono::sys_seconds> parseLocalDateTime(std::string_view text, std::string_view culture = "",
                                                    std::string_view timeZone = "");

// Midnight at the start of 1 January of year 1, local time in the zone: the earliest
// date the date texts can hold.
std::chrono::sys_seconds earliestDateTime(std::string_view timeZone = "");

}  // namespace engine
