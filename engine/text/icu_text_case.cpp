// Upper-casing on ICU's UnicodeString. ICU types stay in engine/text.
#include "engine/text/text_case.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/text/icu_culture.h"

namespace engine {
namespace {

// The locale of a named culture, or nullptr when there is none. Looking a culture up costs more than
// upper-casing a short text, and callers ask for the same culture again and again, so the last one found is
// kept (per thread, as ICU's objects are not shared between threads). The device's culture is looked up each
// time: it is cheap to find and may change.
const icu::Locale* cachedLocaleFor(std::string_view culture) {
    thread_local std::string lastCulture;
    thread_local std::optional<icu::Locale> lastLocale;
    if (culture.empty() || !lastLocale || culture != lastCulture) {
        lastLocale = localeFor(culture);
        lastCulture = lastLocale ? culture : std::string_view();
    }
    return lastLocale ? &*lastLocale : nullptr;
}

}  // namespace

std::string toUpperCase(std::string_view text, std::string_view culture) {
    const icu::Locale* locale = cachedLocaleFor(culture);
    if (locale == nullptr) {
        logError("text case: unknown culture " + quoted(culture) + "; upper-casing by the rules of all languages");
        locale = &icu::Locale::getRoot();
    }
    // ICU measures text in 32-bit lengths; longer text is cut there.
    auto length = static_cast<int32_t>(std::min<std::size_t>(text.size(), std::numeric_limits<int32_t>::max()));
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), length));
    unicode.toUpper(*locale);
    std::string upper;
    unicode.toUTF8String(upper);
    return upper;
}

}  // namespace engine
