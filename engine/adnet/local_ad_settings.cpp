#include "engine/adnet/local_ad_settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "engine/store/json_reading.h"
#include "engine/store/move_aside.h"
#include "engine/store/settings.h"
#include "engine/store/whole_file.h"

namespace engine {

namespace {

// A bound as a reader writes it: 0, 1, 86400, 0.5.
std::string numberText(double value) {
    // Goes through an integer because std::to_string of a double would print 86400 as
    // 86400.000000. The cast needs a value that fits long long, which the bounds passed in this
    // file do.
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads one number of the object into field when it is a number from minimum to maximum; otherwise reports the key
// with the rule and leaves the field as it was.
template <typename Number>
void readNumber(const nlohmann::json& object, const char* key, Number& field, double minimum, double maximum,
                const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) return;
    bool whole = std::numeric_limits<Number>::is_integer;
    // The field's type decides what is accepted: the integer seed refuses 3.0, while a float field
    // takes both 2 and 2.5.
    bool fits = whole ? found->is_number_integer() : found->is_number();
    if (fits) {
        double value = found->template get<double>();
        // Compared as a double before the conversion to the field's type, so a seed of 3000000000
        // is refused here instead of being cut down to 32 bits.
        if (value >= minimum && value <= maximum) {
            field = found->template get<Number>();
            return;
        }
    }
    logError(where + ": \"" + key + "\" must be " + (whole ? "a whole number" : "a number") + " from " +
             numberText(minimum) + " to " + numberText(maximum) + ", got " + found->dump() + "; it keeps its default");
}

void readFlag(const nlohmann::json& object, const char* key, bool& field, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) return;
    // No conversion is tried: 1 and "true" in quotes are both refused.
    if (found->is_boolean()) {
        field = found->get<bool>();
        return;
    }
    logError(where + ": \"" + key + "\" must be true or false, got " + found->dump() + "; it keeps its default");
}

LocalAdSettings fromObject(const nlohmann::json& object, const std::string& where) {
    constexpr double LONGEST_SECONDS = 24.0 * 60 * 60;
    // The member initialisers are the defaults that a refused value falls back to: a failure rate
    // of 1.5 is logged and stays 0.1.
    LocalAdSettings settings;
    readFlag(object, "enabled", settings.enabled, where);
    readNumber(object, "interstitialLoadSeconds", settings.interstitialLoadSeconds, 0, LONGEST_SECONDS, where);
    readNumber(object, "interstitialFailureRate", settings.interstitialFailureRate, 0, 1, where);
    readNumber(object, "rewardedFirstSeconds", settings.rewardedFirstSeconds, 0, LONGEST_SECONDS, where);
    readNumber(object, "rewardedEverySeconds", settings.rewardedEverySeconds, 0, LONGEST_SECONDS, where);
    readNumber(object, "closeAfterSeconds", settings.closeAfterSeconds, 0, LONGEST_SECONDS, where);
    readNumber(object, "seed", settings.seed, std::numeric_limits<std::int32_t>::min(),
               std::numeric_limits<std::int32_t>::max(), where);
    return settings;
}

}  // namespace

LocalAdSettings LocalAdSettings::load(const std::filesystem::path& file) {
    std::string where = file.string();
    auto read = readWholeFileIfExists(file, FileTypes::regular);
    if (!read) {
        logError(where + ": " + read.error().message + "; the ad settings keep their defaults");
        return {};
    }
    if (!read.value().has_value()) return {};
    auto parsed = readJson(*read.value());
    if (!parsed) {
        logError(where + ": " + parsed.error().message + "; " + moveAsideSaying(file) +
                 "; the ad settings keep their defaults");
        return {};
    }
    const nlohmann::json& document = parsed.value();
    if (!document.is_object()) {
        logError(where + ": expected a JSON object of ad settings, got " + std::string(document.type_name()) +
                 "; the ad settings keep their defaults");
        return {};
    }
    return fromObject(document, where);
}

LocalAdSettings LocalAdSettings::loadBeside(const Settings& stored) {
    // Without this check the empty path would turn into a bare ads.json, looked up in the working
    // directory.
    if (stored.file().empty()) return {};
    return load(stored.file().parent_path() / FILE_NAME);
}

}  // namespace engine
