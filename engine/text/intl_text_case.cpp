// Upper-casing on the browser's String.prototype.toLocaleUpperCase, for the page build: Unicode's full case
// mapping with the culture's own few rules, as on the desktop.
#include "engine/base/log.h"
#include "engine/text/culture_messages.h"
#include "engine/text/intl_bridge.h"
#include "engine/text/text_case.h"

namespace engine {

std::string toUpperCase(std::string_view text, std::string_view culture) {
    intl::UpperOutcome upper = intl::upperCase(text, culture);
    if (!upper.knownCulture) {
        logError("text case: unknown culture " + quoted(culture) + "; upper-casing by the rules of all languages");
    }
    return std::move(upper.text);
}

}  // namespace engine
