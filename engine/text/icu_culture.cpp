#include "engine/text/icu_culture.h"

#include <unicode/ures.h>

#include <algorithm>

#include "engine/text/culture_format.h"

namespace engine {

std::optional<icu::Locale> localeFor(std::string_view culture) {
    const icu::Locale& device = icu::Locale::getDefault();
    if (culture.empty()) {
        return device;
    }
    std::string tag(culture);
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return std::nullopt;
    }
    // The device's culture is always accepted by its own name, with or without data.
    if (locale == device) {
        return locale;
    }
    UErrorCode bundleStatus = U_ZERO_ERROR;
    icu::LocalUResourceBundlePointer bundle(ures_open(nullptr, locale.getName(), &bundleStatus));
    // Falling back to a parent, as from a region to its bare language, still passes; landing on
    // the default or root data counts as unknown.
    if (U_FAILURE(bundleStatus) || bundleStatus == U_USING_DEFAULT_WARNING) {
        return std::nullopt;
    }
    return locale;
}

}  // namespace engine
