// Culture-aware text on ICU. ICU types stay in engine/text.
//
// Numbers go through icu::number::LocalizedNumberFormatter, kept in a small cache keyed
// by form and culture, each entry also remembering the last value it formatted, because a
// HUD asks for the same text every frame. Date formats are built for each call: they are
// needed when a scene starts or the app pauses, not per frame.
#include "engine/text/culture_format.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/text/culture_messages.h"
#include "engine/text/icu_culture.h"

namespace engine {
namespace {

using std::chrono::sys_seconds;

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// ---- Numbers ----

enum class NumberForm { groupedInteger, currencyNoDecimals };

struct CachedNumberFormat {
    NumberForm form = NumberForm::groupedInteger;
    bool device = false;  // built for the device's culture, under its ICU name
    std::string culture;
    std::optional<icu::number::LocalizedNumberFormatter> formatter;  // empty when it failed
    std::optional<int64_t> lastValue;
    std::string lastText;
    uint64_t lastUse = 0;
};

constexpr std::size_t NUMBER_CACHE_SIZE = 8;

std::vector<CachedNumberFormat>& numberCache() {
    static std::vector<CachedNumberFormat> entries;
    return entries;
}

const char* formDescription(NumberForm form) {
    return form == NumberForm::groupedInteger ? "grouped numbers" : "currency amounts";
}

// A three-letter ISO 4217 code, UTF-16 and zero-terminated.
using CurrencyCode = std::array<UChar, 4>;

// The currency of the culture's region; a culture without one ("en") takes the region
// its language most likely means ("en" -> "en-Latn-US").
std::optional<CurrencyCode> currencyOf(const icu::Locale& locale) {
    icu::Locale likely(locale);
    UErrorCode likelyStatus = U_ZERO_ERROR;
    likely.addLikelySubtags(likelyStatus);
    const std::array<const icu::Locale*, 2> candidates{&locale, &likely};
    for (const icu::Locale* candidate : candidates) {
        CurrencyCode code{};
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            ucurr_forLocale(candidate->getName(), code.data(), static_cast<int32_t>(code.size()), &status);
        if (U_SUCCESS(status) && length == 3) {
            return code;
        }
    }
    return std::nullopt;
}

std::optional<icu::number::LocalizedNumberFormatter> buildNumberFormat(NumberForm form, std::string_view culture) {
    using namespace icu::number;
    std::optional<icu::Locale> locale = localeFor(culture);
    if (!locale) {
        logError("culture format: unknown culture " + quoted(culture) + "; showing " + formDescription(form) +
                 " as plain digits");
        return std::nullopt;
    }
    LocalizedNumberFormatter formatter = NumberFormatter::withLocale(*locale).precision(Precision::integer());
    if (form == NumberForm::currencyNoDecimals) {
        std::optional<CurrencyCode> code = currencyOf(*locale);
        if (!code) {
            logError("culture format: culture " + quoted(cultureLabel(culture)) +
                     " has no currency; showing currency amounts as plain digits");
            return std::nullopt;
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::CurrencyUnit currency(code->data(), status);
        if (U_FAILURE(status)) {
            logError("culture format: ICU rejected the currency of culture " + quoted(cultureLabel(culture)) + ": " +
                     u_errorName(status));
            return std::nullopt;
        }
        formatter = formatter.unit(currency);
    }
    return formatter;
}

CachedNumberFormat& cachedNumberFormat(NumberForm form, std::string_view culture) {
    static uint64_t useCounter = 0;
    ++useCounter;
    const bool device = culture.empty();
    const std::string_view name = device ? icu::Locale::getDefault().getName() : culture;
    std::vector<CachedNumberFormat>& entries = numberCache();
    for (CachedNumberFormat& entry : entries) {
        if (entry.form == form && entry.device == device && entry.culture == name) {
            entry.lastUse = useCounter;
            return entry;
        }
    }
    CachedNumberFormat fresh;
    fresh.form = form;
    fresh.device = device;
    fresh.culture = std::string(name);
    fresh.formatter = buildNumberFormat(form, culture);
    fresh.lastUse = useCounter;
    if (entries.size() < NUMBER_CACHE_SIZE) {
        entries.push_back(std::move(fresh));
        return entries.back();
    }
    auto oldest = std::min_element(entries.begin(), entries.end(),
                                   [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    *oldest = std::move(fresh);
    return *oldest;
}

std::string formatNumber(NumberForm form, int64_t value, std::string_view culture) {
    CachedNumberFormat& entry = cachedNumberFormat(form, culture);
    if (entry.lastValue == value) {
        return entry.lastText;
    }
    std::string text;
    if (entry.formatter) {
        UErrorCode status = U_ZERO_ERROR;
        icu::number::FormattedNumber formatted = entry.formatter->formatInt(value, status);
        icu::UnicodeString unicode = formatted.toString(status);
        if (U_SUCCESS(status)) {
            text = toUtf8(unicode);
        } else {
            // Keep the failure from repeating (and logging) every frame.
            logError(std::string("culture format: ICU could not format ") + formDescription(form) + " of culture " +
                     quoted(cultureLabel(culture)) + ": " + u_errorName(status) + "; showing plain digits");
            entry.formatter.reset();
        }
    }
    if (!entry.formatter) {
        text = std::to_string(value);
    }
    entry.lastValue = value;
    entry.lastText = text;
    return text;
}

// ---- Dates and times ----

// Rewrites an ICU date or time pattern into the stored form: every year field becomes
// four digits (so "M/d/yy" reads back to the same year), and no-break spaces outside
// quoted literals become plain spaces.
icu::UnicodeString storedPattern(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool inQuotes = false;
    const int32_t length = pattern.length();
    for (int32_t i = 0; i < length;) {
        char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == u'y') {
            while (i < length && pattern.charAt(i) == u'y') {
                ++i;
            }
            out.append(u"yyyy", 4);
            continue;
        } else if (!inQuotes && (c == 0x202F || c == 0x00A0)) {
            c = u' ';
        }
        out.append(c);
        ++i;
    }
    return out;
}

// The culture's short date, a space and its time with seconds. ICU's medium time style is
// that time without a zone name; its long style adds one.
Result<icu::UnicodeString> generalPattern(const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    auto* simpleDate = dynamic_cast<icu::SimpleDateFormat*>(date.get());
    auto* simpleTime = dynamic_cast<icu::SimpleDateFormat*>(time.get());
    if (simpleDate == nullptr || simpleTime == nullptr) {
        return Error{"ICU has no date and time patterns"};
    }
    icu::UnicodeString datePattern;
    icu::UnicodeString timePattern;
    simpleDate->toPattern(datePattern);
    simpleTime->toPattern(timePattern);
    icu::UnicodeString pattern = storedPattern(datePattern);
    pattern.append(u' ');
    pattern.append(storedPattern(timePattern));
    return pattern;
}

Result<std::unique_ptr<icu::TimeZone>> timeZoneFor(std::string_view name) {
    if (name.empty()) {
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    }
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())))));
    // ICU answers an unknown id with the "Etc/Unknown" zone rather than an error.
    if (zone == nullptr || *zone == icu::TimeZone::getUnknown()) {
        return Error{"unknown time zone " + quoted(name)};
    }
    return zone;
}

// Dates before 1582 follow the Gregorian rules too, as std::chrono's calendar does;
// ICU would switch to the Julian calendar there.
void makeProleptic(icu::Calendar& calendar) {
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(&calendar)) {
        UErrorCode status = U_ZERO_ERROR;
        gregorian->setGregorianChange(U_DATE_MIN, status);
    }
}

// A strict formatter and parser of the culture's general date and time in the zone.
Result<std::unique_ptr<icu::SimpleDateFormat>> makeDateTimeFormat(std::string_view culture, std::string_view timeZone) {
    std::optional<icu::Locale> locale = localeFor(culture);
    if (!locale) {
        return Error{"unknown culture " + quoted(culture)};
    }
    Result<std::unique_ptr<icu::TimeZone>> zone = timeZoneFor(timeZone);
    if (!zone.ok()) {
        return zone.error();
    }
    Result<icu::UnicodeString> pattern = generalPattern(*locale);
    if (!pattern.ok()) {
        return Error{pattern.error().message + " for culture " + quoted(cultureLabel(culture))};
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone.value().release(), *locale, status));
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern.value(), *locale, status);
    if (U_FAILURE(status) || calendar == nullptr) {
        return Error{"ICU could not build the date format of culture " + quoted(cultureLabel(culture)) + ": " +
                     u_errorName(status)};
    }
    makeProleptic(*calendar);
    // The text has no offset, so an hour that occurs twice is ambiguous. Reading it as the
    // earlier one means a countdown measured from it never runs long.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    format->adoptCalendar(calendar.release());
    // Strict: no field out of range, no skipped local time, no guessing.
    format->setLenient(false);
    return format;
}

UDate toUDate(sys_seconds moment) { return static_cast<double>(moment.time_since_epoch().count()) * 1000.0; }

}  // namespace

std::string currentCultureName() {
    const icu::Locale& device = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = device.toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || tag.empty()) {
        return device.getName();
    }
    return tag;
}

std::string formatGroupedInteger(int64_t value, std::string_view culture) {
    return formatNumber(NumberForm::groupedInteger, value, culture);
}

std::string formatCurrencyNoDecimals(int64_t value, std::string_view culture) {
    return formatNumber(NumberForm::currencyNoDecimals, value, culture);
}

std::string formatLocalDateTime(sys_seconds moment, std::string_view culture, std::string_view timeZone) {
    Result<std::unique_ptr<icu::SimpleDateFormat>> format = makeDateTimeFormat(culture, timeZone);
    if (!format.ok()) {
        logError("culture format: " + format.error().message + "; writing the date in UTC");
        return utcText(moment);
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    format.value()->format(toUDate(moment), text, nullptr, status);
    if (U_FAILURE(status)) {
        logError("culture format: ICU could not write " + utcText(moment) + " in culture " +
                 quoted(cultureLabel(culture)) + ": " + u_errorName(status) + "; writing the date in UTC");
        return utcText(moment);
    }
    return toUtf8(text);
}

Result<sys_seconds> parseLocalDateTime(std::string_view text, std::string_view culture, std::string_view timeZone) {
    Result<std::unique_ptr<icu::SimpleDateFormat>> format = makeDateTimeFormat(culture, timeZone);
    if (!format.ok()) {
        std::string message = "cannot read " + quoted(text) + " as a date and time: " + format.error().message;
        logError("culture format: " + message);
        return Error{message};
    }
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate parsed = format.value()->parse(unicode, position);
    // ICU stops at the first character it cannot use; all of the text must be the date.
    if (unicode.isEmpty() || position.getErrorIndex() >= 0 || position.getIndex() != unicode.length() ||
        !std::isfinite(parsed)) {
        return Error{quoted(text) + " is not a date and time in the form of culture " + quoted(cultureLabel(culture))};
    }
    return sys_seconds{std::chrono::seconds{static_cast<int64_t>(std::floor(parsed / 1000.0))}};
}

sys_seconds earliestDateTime(std::string_view timeZone) {
    using namespace std::chrono;
    constexpr sys_seconds utcEarliest = sys_days{year{1} / January / 1};
    Result<std::unique_ptr<icu::TimeZone>> zone = timeZoneFor(timeZone);
    if (!zone.ok()) {
        logError("culture format: " + zone.error().message + "; the earliest date is taken in UTC");
        return utcEarliest;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone.value().release(), status);
    makeProleptic(calendar);
    calendar.clear();
    calendar.set(1, UCAL_JANUARY, 1, 0, 0, 0);
    const UDate millis = calendar.getTime(status);
    if (U_FAILURE(status)) {
        logError(std::string("culture format: ICU could not compute the earliest date: ") + u_errorName(status) +
                 "; it is taken in UTC");
        return utcEarliest;
    }
    return sys_seconds{seconds{static_cast<int64_t>(std::floor(millis / 1000.0))}};
}

}  // namespace engine
