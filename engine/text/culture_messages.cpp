#include "engine/text/culture_messages.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/text/culture_format.h"

namespace engine {

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

std::string cultureLabel(std::string_view culture) {
    return culture.empty() ? currentCultureName() : std::string(culture);
}

std::string utcText(std::chrono::sys_seconds moment) {
    using namespace std::chrono;
    // year_month_day holds years up to +-32767; beyond them, the count of seconds.
    constexpr int64_t LIMIT_DAYS = 365LL * 30000;
    const sys_days day = floor<days>(moment);
    if (day.time_since_epoch().count() > LIMIT_DAYS || day.time_since_epoch().count() < -LIMIT_DAYS) {
        return std::to_string(moment.time_since_epoch().count()) + " s since 1970-01-01 UTC";
    }
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{moment - day};
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02u %02d:%02d:%02d UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer.data();
}

}  // namespace engine
