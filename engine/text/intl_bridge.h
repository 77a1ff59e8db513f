// The browser's Intl for the engine's text modules in the page build (intl_culture_format.cpp,
// intl_text_case.cpp). Cultures are named as in culture_format.h; an empty name is the device's culture (the
// browser's language), an empty zone the page's own.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::intl {

enum class Status { ok, unknownCulture, unknownZone, noCurrency, notADate, failed };

enum class NumberForm { groupedInteger = 0, currencyNoDecimals = 1 };

struct TextOutcome {
    Status status = Status::ok;
    std::string text;
};

struct MomentOutcome {
    Status status = Status::ok;
    std::chrono::sys_seconds moment{};
};

struct UpperOutcome {
    bool knownCulture = true;
    std::string text;
};

// The canonical tag of the browser's language, "en-US" when it names none the browser knows.
std::string deviceCulture();
// Whether the browser has data for the culture; the device's is always known.
bool knowsCulture(std::string_view culture);

// Whether the form can be built for the culture: unknownCulture, noCurrency (a region without a known currency) or ok.
Status checkNumberForm(NumberForm form, std::string_view culture);
TextOutcome formatNumber(NumberForm form, std::int64_t value, std::string_view culture);

// The short date with the year in at least four digits, a space and the time with seconds, with plain spaces:
// unknownCulture, unknownZone, or failed for a moment beyond the browser's dates.
TextOutcome formatDate(std::chrono::sys_seconds moment, std::string_view culture, std::string_view zone);
// Reads text in the form formatDate writes; notADate unless all of it is that form and names a local time that
// exists. A time the clocks pass twice reads as its first occurrence.
MomentOutcome parseDate(std::string_view text, std::string_view culture, std::string_view zone);
// Local midnight of 1 January of year 1 in the zone.
MomentOutcome earliest(std::string_view zone);

// The text upper-cased by the culture's rules, or by the rules of all languages when the culture is unknown.
UpperOutcome upperCase(std::string_view text, std::string_view culture);

}  // namespace engine::intl
