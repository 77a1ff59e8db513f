// Texts shared by the culture backends (ICU on the desktop, the browser's Intl in the page): how cultures are
// named in messages, and the date text written when the culture's own form cannot be.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// The text between double quotes, for messages.
std::string quoted(std::string_view text);

// The culture's name for messages: the device's own when none was given.
std::string cultureLabel(std::string_view culture);

// The moment as "YYYY-MM-DD HH:MM:SS UTC", or as a count of seconds since 1970 beyond the years a calendar date
// holds: the text written when the culture's form cannot be.
std::string utcText(std::chrono::sys_seconds moment);

}  // namespace engine
