// Culture names resolved to ICU locales, shared by the ICU-backed text modules of
// engine/text. Only those modules include this header: ICU types stay inside engine/text.
#pragma once

#include <unicode/locid.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/culture_messages.h"

namespace engine {

// The ICU locale of a culture name ("" for the device's culture), or nothing when the name
// is malformed or ICU has no data for it. ICU itself would quietly use the device's culture
// for an unknown name.
std::optional<icu::Locale> localeFor(std::string_view culture);

}  // namespace engine
