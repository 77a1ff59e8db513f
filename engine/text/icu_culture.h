// Culture names resolved to ICU locales, shared by the ICU-backed text modules of
// engine/text. Only those modules include this header: ICU types stay inside engine/text.
#pragma once

#include <unicode/locid.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text between double quotes, for messages.
std::string quoted(std::string_view text);

// The culture's name for messages: the device's own when none was given.
std::string cultureLabel(std::string_view culture);

// The ICU locale of a culture name ("" for the device's culture), or nothing when the name
// is malformed or ICU has no data for it. ICU itself would quietly use the device's culture
// for an unknown name.
std::optional<icu::Locale> localeFor(std::string_view culture);

}  // namespace engine
