// Culture-aware text on the browser's Intl, for the page build: the same forms, fallbacks and log lines as the ICU
// backend of the desktop (culture_format.cpp).
//
// Each number form remembers, per culture, whether it can be built (a failure is logged once) and the last value it
// wrote, because a HUD asks for the same text every frame; the browser's formatters themselves stay on the
// JavaScript side.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/text/culture_format.h"
#include "engine/text/culture_messages.h"
#include "engine/text/intl_bridge.h"

namespace engine {
namespace {

using intl::NumberForm;
using intl::Status;
using std::chrono::sys_seconds;

struct CachedNumberForm {
    NumberForm form = NumberForm::groupedInteger;
    std::string culture;  // as asked for; empty for the device's
    bool usable = false;
    std::optional<int64_t> lastValue;
    std::string lastText;
    uint64_t lastUse = 0;
};

constexpr std::size_t NUMBER_CACHE_SIZE = 8;

const char* formDescription(NumberForm form) {
    return form == NumberForm::groupedInteger ? "grouped numbers" : "currency amounts";
}

bool numberFormUsable(NumberForm form, std::string_view culture) {
    switch (intl::checkNumberForm(form, culture)) {
        case Status::ok:
            return true;
        case Status::noCurrency:
            logError("culture format: culture " + quoted(cultureLabel(culture)) +
                     " has no currency; showing currency amounts as plain digits");
            return false;
        case Status::unknownCulture:
            logError("culture format: unknown culture " + quoted(culture) + "; showing " + formDescription(form) +
                     " as plain digits");
            return false;
        default:
            logError(std::string("culture format: the browser could not build ") + formDescription(form) +
                     " of culture " + quoted(cultureLabel(culture)) + "; showing plain digits");
            return false;
    }
}

CachedNumberForm& cachedNumberForm(NumberForm form, std::string_view culture) {
    static std::vector<CachedNumberForm> entries;
    static uint64_t useCounter = 0;
    ++useCounter;
    for (CachedNumberForm& entry : entries) {
        if (entry.form == form && entry.culture == culture) {
            entry.lastUse = useCounter;
            return entry;
        }
    }
    CachedNumberForm fresh{form, std::string(culture), numberFormUsable(form, culture), {}, {}, useCounter};
    if (entries.size() < NUMBER_CACHE_SIZE) {
        entries.push_back(std::move(fresh));
        return entries.back();
    }
    auto oldest = std::min_element(entries.begin(), entries.end(),
                                   [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    *oldest = std::move(fresh);
    return *oldest;
}

std::string writeNumber(NumberForm form, int64_t value, std::string_view culture) {
    CachedNumberForm& entry = cachedNumberForm(form, culture);
    if (entry.lastValue == value) return entry.lastText;
    std::string text;
    if (entry.usable) {
        intl::TextOutcome formatted = intl::formatNumber(form, value, culture);
        if (formatted.status == Status::ok) {
            text = std::move(formatted.text);
        } else {
            // Keep the failure from repeating (and logging) every frame.
            logError(std::string("culture format: the browser could not format ") + formDescription(form) +
                     " of culture " + quoted(cultureLabel(culture)) + "; showing plain digits");
            entry.usable = false;
        }
    }
    if (!entry.usable) text = std::to_string(value);
    entry.lastValue = value;
    entry.lastText = text;
    return text;
}

// Why a date form cannot be had, in the words of the desktop's messages.
std::string dateFormProblem(Status status, std::string_view culture, std::string_view timeZone) {
    if (status == Status::unknownCulture) return "unknown culture " + quoted(culture);
    if (status == Status::unknownZone) return "unknown time zone " + quoted(timeZone);
    return "the browser could not build the date format of culture " + quoted(cultureLabel(culture));
}

}  // namespace

std::string currentCultureName() { return intl::deviceCulture(); }

std::string formatGroupedInteger(int64_t value, std::string_view culture) {
    return writeNumber(NumberForm::groupedInteger, value, culture);
}

std::string formatCurrencyNoDecimals(int64_t value, std::string_view culture) {
    return writeNumber(NumberForm::currencyNoDecimals, value, culture);
}

std::string formatLocalDateTime(sys_seconds moment, std::string_view culture, std::string_view timeZone) {
    intl::TextOutcome formatted = intl::formatDate(moment, culture, timeZone);
    if (formatted.status == Status::ok) return formatted.text;
    if (formatted.status == Status::failed) {
        logError("culture format: the browser could not write " + utcText(moment) + " in culture " +
                 quoted(cultureLabel(culture)) + "; writing the date in UTC");
    } else {
        logError("culture format: " + dateFormProblem(formatted.status, culture, timeZone) +
                 "; writing the date in UTC");
    }
    return utcText(moment);
}

Result<sys_seconds> parseLocalDateTime(std::string_view text, std::string_view culture, std::string_view timeZone) {
    intl::MomentOutcome parsed = intl::parseDate(text, culture, timeZone);
    if (parsed.status == Status::ok) return parsed.moment;
    if (parsed.status == Status::notADate) {
        return Error{quoted(text) + " is not a date and time in the form of culture " + quoted(cultureLabel(culture))};
    }
    std::string message =
        "cannot read " + quoted(text) + " as a date and time: " + dateFormProblem(parsed.status, culture, timeZone);
    logError("culture format: " + message);
    return Error{message};
}

sys_seconds earliestDateTime(std::string_view timeZone) {
    using namespace std::chrono;
    constexpr sys_seconds utcEarliest = sys_days{year{1} / January / 1};
    intl::MomentOutcome earliest = intl::earliest(timeZone);
    if (earliest.status == Status::ok) return earliest.moment;
    if (earliest.status == Status::unknownZone) {
        logError("culture format: unknown time zone " + quoted(timeZone) + "; the earliest date is taken in UTC");
    } else {
        logError("culture format: the browser could not compute the earliest date; it is taken in UTC");
    }
    return utcEarliest;
}

}  // namespace engine
