#include "app/cli/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sandcove {

std::string groupedCount(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string groupedCount(std::int64_t value) {
    if (value >= 0) return groupedCount(static_cast<std::uint64_t>(value));
    return "-" + groupedCount(0 - static_cast<std::uint64_t>(value));
}

std::string shortRate(double perSecond) {
    // Room for every rate up to 1e20 G a second; snprintf cuts anything longer rather than overrun.
    char text[32];
    if (perSecond >= 1e9) {
        std::snprintf(text, sizeof text, "%.2f G", perSecond / 1e9);
    } else if (perSecond >= 1e6) {
        std::snprintf(text, sizeof text, "%.2f M", perSecond / 1e6);
    } else if (perSecond >= 1e3) {
        std::snprintf(text, sizeof text, "%.1f k", perSecond / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.0f", perSecond);
    }
    return text;
}

std::string shortDuration(double seconds) {
    auto whole = static_cast<long long>(std::llround(std::max(seconds, 0.0)));
    // Room for the largest count of seconds a long long holds, written in hours and minutes.
    char text[48];
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, whole / 60 % 60);
    }
    return text;
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string padRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace sandcove
