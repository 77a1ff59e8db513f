// Culture-aware numbers, currency and local date-time text.
//
// Every expectation about exact text names its culture and time zone, so the cases hold
// whatever LANG and TZ the machine has; the cases for the device's culture and the process's
// zone compare against the named equivalents or check a round trip.
#include "engine/text/culture_format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

using engine::currentCultureName;
using engine::earliestDateTime;
using engine::formatCurrencyNoDecimals;
using engine::formatGroupedInteger;
using engine::formatLocalDateTime;
using engine::parseLocalDateTime;

// Checks whole numbers, currency amounts and moments as text against fixed expectations for named
// cultures and zones, and checks that date text parses back to the moment it came from. Moments
// are built as UTC seconds by at(), then pass through formatLocalDateTime and parseLocalDateTime
// with the same culture and zone. The failure cases keep a LogCapture alive around the calls, so
// they can count the errors logged beside the fallback text. Number formatters are cached across
// tests, so those error counts depend on which culture names were asked for earlier.
constexpr sys_seconds at(year_month_day date, hours h, minutes m, seconds s) { return sys_days{date} + h + m + s; }

// 23 December 2026 15:04:05 UTC.
constexpr sys_seconds winterAfternoon = at(2026y / December / 23, 15h, 4min, 5s);

// Collects the log while it lives.
struct LogCapture {
    // Must stay above scope: members are built in the order of declaration and destroyed in
    // reverse, so the scope that refers to this sink goes first.
    engine::CapturingLogSink sink;
    engine::ScopedLogSink scope{sink};

    // Entries of other levels do not count, so a call may log them without changing the expected
    // numbers.
    std::size_t errorCount() const {
        std::size_t count = 0;
        for (const auto& entry : sink.entries()) {
            count += entry.level == engine::LogLevel::error ? 1 : 0;
        }
        return count;
    }
};

// The lowest int64_t has no positive counterpart in its type, so negating the value before
// grouping would overflow on that case. The name en_US, with an underscore, must give the same
// text as en-US.
TEST(CultureNumbers, GroupedIntegerUsesTheCulturesGrouping) {
    struct Case {
        int64_t value;
        const char* culture;
        const char* expected;
    };
    // The u escape reads exactly four hex digits, so the French text is a 1, a narrow no-break
    // space and then 234. An x escape would swallow the digits after it.
    const Case cases[] = {
        {0, "en-US", "0"},
        {999, "en-US", "999"},
        {1000, "en-US", "1,000"},
        {-1234567, "en-US", "-1,234,567"},
        {std::numeric_limits<int32_t>::max(), "en-US", "2,147,483,647"},
        {std::numeric_limits<int64_t>::min(), "en-US", "-9,223,372,036,854,775,808"},
        {1000, "de-DE", "1.000"},
        {-1234567, "de-DE", "-1.234.567"},
        {1234567, "fr-FR", "1\u202F234\u202F567"},
        {1000, "en_US", "1,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.value));
        EXPECT_EQ(formatGroupedInteger(c.value, c.culture), c.expected);
    }
}

// The place of the symbol belongs to the culture too: en-US writes the minus sign before the
// dollar, de-DE puts the euro after the number behind a no-break space.
TEST(CultureNumbers, CurrencyHasTheCulturesSymbolAndNoDecimals) {
    struct Case {
        int64_t value;
        const char* culture;
        const char* expected;
    };
    const Case cases[] = {
        {0, "en-US", "$0"},
        {1000, "en-US", "$1,000"},
        {100000, "en-US", "$100,000"},
        {-1000, "en-US", "-$1,000"},
        {1000, "de-DE", "1.000\u00A0\u20AC"},
        // A language without a region takes its most likely one.
        {1000, "en", "$1,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.value));
        EXPECT_EQ(formatCurrencyNoDecimals(c.value, c.culture), c.expected);
    }
    // Without a culture the dollar form is expected, while formatGroupedInteger without one is
    // compared with the device's culture further down.
    EXPECT_EQ(formatCurrencyNoDecimals(100000), "$100,000");
}

// The first pass records what the cultures give, and the second must get the same in reverse
// order. That alone would miss text that is wrong in both passes, so two results are also held
// against fixed text.
TEST(CultureNumbers, CachedFormattersKeepCulturesFormsAndValuesApart) {
    // More cultures than the cache holds, so entries are evicted and rebuilt in between.
    const std::vector<const char*> cultures = {"en-US", "de-DE", "fr-FR", "ja-JP", "en-GB", "es-ES",
                                               "it-IT", "pt-BR", "hi-IN", "sv-SE", "ru-RU"};
    std::vector<std::string> firstPass;
    for (std::size_t i = 0; i < cultures.size(); ++i) {
        // Adding the index gives each culture its own number, so text kept for one cannot pass for
        // another's: pt-BR formats 12345685 and hi-IN 12345686.
        firstPass.push_back(formatGroupedInteger(12345678 + static_cast<int64_t>(i), cultures[i]));
    }
    // The index is tested before it is decremented, so the body sees 10 down to 0 and the unsigned
    // value never indexes after wrapping round.
    for (std::size_t i = cultures.size(); i-- > 0;) {
        SCOPED_TRACE(cultures[i]);
        EXPECT_EQ(formatGroupedInteger(12345678 + static_cast<int64_t>(i), cultures[i]), firstPass[i]);
    }
    EXPECT_EQ(firstPass[7], "12.345.685");   // pt-BR
    EXPECT_EQ(firstPass[8], "1,23,45,686");  // hi-IN groups by two above the thousands

    // The same value in turn under two cultures and two forms, then a new value.
    EXPECT_EQ(formatGroupedInteger(1000, "en-US"), "1,000");
    // A result remembered by value alone would come back here as 1,000. The currency call catches
    // one remembered without its form, and the call with 2000 one remembered without its value.
    EXPECT_EQ(formatGroupedInteger(1000, "de-DE"), "1.000");
    EXPECT_EQ(formatCurrencyNoDecimals(1000, "en-US"), "$1,000");
    EXPECT_EQ(formatGroupedInteger(1000, "en-US"), "1,000");
    EXPECT_EQ(formatGroupedInteger(2000, "en-US"), "2,000");
}

TEST(CultureNumbers, EmptyCultureIsTheDeviceCulture) {
    const std::string device = currentCultureName();
    // An empty name would make the loop compare the default with itself and prove nothing.
    ASSERT_FALSE(device.empty());
    for (int64_t value : {int64_t{0}, int64_t{1000}, int64_t{-1234567}}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(formatGroupedInteger(value), formatGroupedInteger(value, device));
    }
}

// The fallback drops grouping and currency symbol but keeps the minus sign. Two forms asked twice
// are four calls with two errors, so a failure has to be remembered for its culture and form.
TEST(CultureFailures, UnknownCultureShowsPlainDigitsAndLogsOnce) {
    // Each name is used only here, so no earlier test has cached it.
    for (const char* culture : {"!!!", "en--US", "zz-ZZ", "qq"}) {
        SCOPED_TRACE(culture);
        LogCapture log;
        EXPECT_EQ(formatGroupedInteger(-1234567, culture), "-1234567");
        EXPECT_EQ(formatGroupedInteger(42, culture), "42");
        EXPECT_EQ(formatCurrencyNoDecimals(100000, culture), "100000");
        EXPECT_EQ(formatCurrencyNoDecimals(100000, culture), "100000");
        // One line for each form, not one per call.
        EXPECT_EQ(log.errorCount(), 2u);
        EXPECT_TRUE(log.sink.contains(engine::LogLevel::error, culture));
    }
}

// Formatting still returns text, in UTC, while parsing returns an error. Unlike the number forms,
// a repeated failure is not silenced: the parse logs again for the name that formatting has just
// reported.
TEST(CultureFailures, DateWithUnknownCultureOrZoneFallsBackAndLogs) {
    struct Case {
        const char* culture;
        const char* zone;
        const char* named;  // what the message must name
    };
    const Case cases[] = {
        {"zz-ZZ", "UTC", "zz-ZZ"},
        {"!!!", "UTC", "!!!"},
        {"en-US", "Mars/Olympus_Mons", "Mars/Olympus_Mons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.zone);
        LogCapture log;
        EXPECT_EQ(formatLocalDateTime(winterAfternoon, c.culture, c.zone), "2026-12-23 15:04:05 UTC");
        EXPECT_EQ(log.errorCount(), 1u);

        // Clearing makes the next count cover the parse alone. Its text is valid for en-US, so in
        // the zone case only the zone can make it fail.
        log.sink.clear();
        const auto parsed = parseLocalDateTime("12/23/2026 3:04:05 PM", c.culture, c.zone);
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().message.find(c.named), std::string::npos) << parsed.error().message;
        EXPECT_EQ(log.errorCount(), 1u);
    }
    LogCapture log;
    EXPECT_EQ(earliestDateTime("Mars/Olympus_Mons"), sys_seconds{sys_days{1y / January / 1}});
    EXPECT_EQ(log.errorCount(), 1u);
}

// The ends of sys_seconds lie far outside the years a chrono calendar date can hold. The text must
// then contain the raw count of seconds since the epoch, so the moment can still be told from it.
TEST(CultureFailures, MomentBeyondTheCalendarFallsBackToSecondsText) {
    for (sys_seconds moment : {sys_seconds::max(), sys_seconds::min()}) {
        LogCapture log;
        const std::string text = formatLocalDateTime(moment, "en-US", "UTC");
        EXPECT_NE(text.find(std::to_string(moment.time_since_epoch().count())), std::string::npos) << text;
        EXPECT_EQ(log.errorCount(), 1u);
    }
}

TEST(CultureDateTime, GeneralFormIsShortDateWithFullYearAndTimeWithSeconds) {
    struct Case {
        const char* culture;
        const char* zone;
        sys_seconds moment;
        const char* expected;
    };
    // The same moment moves with its zone: 15:04:05 UTC is 10:04:05 in New York, five hours
    // behind, and 0:04:05 on the next day in Tokyo, nine hours ahead. The January cases show that
    // month, day and hour are not padded in en-US, while minutes and seconds are.
    const Case cases[] = {
        {"en-US", "UTC", winterAfternoon, "12/23/2026 3:04:05 PM"},
        {"en-US", "UTC", at(2026y / January / 5, 9h, 8min, 7s), "1/5/2026 9:08:07 AM"},
        {"en-US", "UTC", at(2026y / January / 5, 0h, 0min, 0s), "1/5/2026 12:00:00 AM"},
        {"en-US", "America/New_York", winterAfternoon, "12/23/2026 10:04:05 AM"},
        {"en-US", "Asia/Tokyo", winterAfternoon, "12/24/2026 12:04:05 AM"},
        {"en-GB", "UTC", winterAfternoon, "23/12/2026 15:04:05"},
        {"de-DE", "Europe/Berlin", winterAfternoon, "23.12.2026 16:04:05"},
        {"fr-FR", "UTC", winterAfternoon, "23/12/2026 15:04:05"},
        {"ja-JP", "Asia/Tokyo", winterAfternoon, "2026/12/24 0:04:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.zone + " " + c.expected);
        EXPECT_EQ(formatLocalDateTime(c.moment, c.culture, c.zone), c.expected);
        // Parsing starts from the expected literal, so it is checked even where formatting went
        // wrong.
        const auto parsed = parseLocalDateTime(c.expected, c.culture, c.zone);
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        EXPECT_EQ(parsed.value(), c.moment);
    }
}

TEST(CultureDateTime, FormatThenParseGivesTheSameSecond) {
    // Besides the plain forms: a day period before the hour and finer than AM and PM (zh-TW), digits of another
    // script with direction marks (ar-EG), and another calendar in digits of another script (fa-IR).
    const char* cultures[] = {"en-US", "en-GB", "de-DE", "fr-FR", "ja-JP", "th-TH", "zh-TW", "ar-EG", "fa-IR", ""};
    const char* zones[] = {"UTC", "America/New_York", "Asia/Kolkata", "Australia/Lord_Howe", ""};
    const sys_seconds moments[] = {
        winterAfternoon,
        at(2026y / July / 4, 0h, 0min, 0s),
        at(1999y / December / 31, 23h, 59min, 59s),
        at(2038y / January / 19, 3h, 14min, 8s),
        at(1900y / March / 1, 12h, 30min, 1s),
        // Inside the days that ICU's default calendar skips for the Julian switch.
        at(1582y / October / 10, 8h, 0min, 0s),
    };
    for (const char* culture : cultures) {
        for (const char* zone : zones) {
            for (sys_seconds moment : moments) {
                const std::string text = formatLocalDateTime(moment, culture, zone);
                SCOPED_TRACE(std::string("[") + culture + "] [" + zone + "] " + text);
                const auto parsed = parseLocalDateTime(text, culture, zone);
                ASSERT_TRUE(parsed.ok()) << parsed.error().message;
                EXPECT_EQ(parsed.value(), moment);
            }
        }
    }
}

TEST(CultureDateTime, DefaultsAreTheDeviceCultureAndTheProcessZone) {
    const std::string text = formatLocalDateTime(winterAfternoon);
    // The zone is left out on both sides, so this compares the cultures alone; the parse below
    // covers the default zone.
    EXPECT_EQ(text, formatLocalDateTime(winterAfternoon, currentCultureName()));
    const auto parsed = parseLocalDateTime(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(parsed.value(), winterAfternoon);
}

TEST(CultureDateTime, ParseTakesAnyNoBreakSpaceBeforeAmPm) {
    for (const char* text : {"12/23/2026 3:04:05 PM", "12/23/2026 3:04:05\u202FPM", "12/23/2026 3:04:05\u00A0PM"}) {
        SCOPED_TRACE(text);
        const auto parsed = parseLocalDateTime(text, "en-US", "UTC");
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        EXPECT_EQ(parsed.value(), winterAfternoon);
    }
}

// Several texts have the right shape but impossible fields. A lenient calendar would roll 2/30
// over into March and second 61 into the next minute instead of refusing them.
TEST(CultureDateTime, ParseRejectsTextThatIsNotExactlyADateAndTime) {
    const char* texts[] = {
        "",
        "garbage",
        "12/23/2026 3:04:05 PM junk",
        "12/23/2026 3:04:05 PM ",
        "13/45/2026 3:04:05 PM",
        "2/30/2026 1:00:00 AM",
        "12/23/2026 13:04:05 PM",
        "12/23/2026 3:04:61 PM",
        "12/23/2026",
        "3:04:05 PM",
        "23.12.2026 15:04:05",
        "12/23/2026 3:04:05 \xFF",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto parsed = parseLocalDateTime(text, "en-US", "UTC");
        ASSERT_FALSE(parsed.ok());
        const std::string& error = parsed.error().message;
        // The message must quote the input byte for byte, including the ill-formed last byte of
        // the final case; for empty input this looks for two adjacent quotes.
        EXPECT_NE(error.find(std::string("\"") + text + "\""), std::string::npos) << error;
        EXPECT_NE(error.find("en-US"), std::string::npos) << error;
    }
    // An empty culture must be reported by the device culture's name, not as an empty name.
    const auto parsed = parseLocalDateTime("garbage", "", "UTC");
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error().message.find(currentCultureName()), std::string::npos) << parsed.error().message;
}

TEST(CultureDateTime, ClockChangesReadAsTheEarlierMomentOrNotAtAll) {
    // New York, 2026: clocks go forward at 2:00 on 8 March and back at 2:00 on 1 November.
    const char* zone = "America/New_York";
    // The clock jumps from 2:00 to 3:00 that morning, so 2:30 never occurs and there is no moment
    // to return.
    EXPECT_FALSE(parseLocalDateTime("3/8/2026 2:30:00 AM", "en-US", zone).ok());

    const sys_seconds daylight = at(2026y / November / 1, 5h, 30min, 0s);  // 1:30 EDT
    const sys_seconds standard = daylight + 1h;                            // 1:30 EST
    // 5:30 UTC less four hours and 6:30 UTC less five are both 1:30, so the text cannot tell the
    // two moments apart and the later one does not survive a round trip.
    EXPECT_EQ(formatLocalDateTime(daylight, "en-US", zone), "11/1/2026 1:30:00 AM");
    EXPECT_EQ(formatLocalDateTime(standard, "en-US", zone), "11/1/2026 1:30:00 AM");
    const auto parsed = parseLocalDateTime("11/1/2026 1:30:00 AM", "en-US", zone);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    EXPECT_EQ(parsed.value(), daylight);
}

// Local midnight differs from UTC midnight by the zone's offset, so the result for Tokyo lies
// before year 1 in UTC. Formatting and parsing must both still reach it.
TEST(CultureDateTime, EarliestDateIsLocalMidnightOfYearOneAndReadsBack) {
    EXPECT_EQ(earliestDateTime("UTC"), sys_seconds{sys_days{1y / January / 1}});
    // One capture spans all the zones and cultures, so a single fallback anywhere in the loops
    // fails the count at the end.
    LogCapture log;
    for (const char* zone : {"UTC", "America/New_York", "Asia/Tokyo", ""}) {
        SCOPED_TRACE(zone);
        const sys_seconds earliest = earliestDateTime(zone);
        EXPECT_EQ(formatLocalDateTime(earliest, "en-US", zone), "1/1/0001 12:00:00 AM");
        for (const char* culture : {"en-US", "de-DE", "ja-JP", "th-TH", ""}) {
            SCOPED_TRACE(culture);
            const std::string text = formatLocalDateTime(earliest, culture, zone);
            const auto parsed = parseLocalDateTime(text, culture, zone);
            ASSERT_TRUE(parsed.ok()) << parsed.error().message;
            EXPECT_EQ(parsed.value(), earliest);
        }
    }
    EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
