// Upper-casing on ICU's UnicodeString. ICU types stay in engine/text.
#include "engine/text/text_case.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/base/log.h"
#include "engine/text/icu_culture.h"

namespace engine {

std::string toUpperCase(std::string_view text, std::string_view culture) {
    std::optional<icu::Locale> locale = localeFor(culture);
    if (!locale) {
        logError("text case: unknown culture " + quoted(culture) + "; upper-casing by the rules of all languages");
        locale = icu::Locale::getRoot();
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
