#include "app/ads_setup.h"

#include <nlohmann/json.hpp>

#include "engine/store/whole_file.h"

namespace sandcove {
namespace {

using nlohmann::json;

AppKeyReading builtIn(std::optional<std::string> problem = std::nullopt) {
    return {std::string(DEFAULT_APP_KEY), std::move(problem)};
}

// The parser's reason, without its error code.
std::string reasonOf(const json::exception& error) {
    std::string_view reason = error.what();
    if (std::size_t end = reason.find("] "); end != std::string_view::npos) reason.remove_prefix(end + 2);
    return std::string(reason);
}

}  // namespace

AppKeyReading readAppKey(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectory / ADS_SETTINGS_FILE;
    const std::string named = "the ads settings " + file.string() + ": ";
    const std::string fallback = "; the built-in application key serves";
    auto text = engine::readWholeFileIfExists(file, engine::FileTypes::regular);
    if (!text.ok()) return builtIn(named + text.error().message + fallback);
    // The read succeeded but there is no file, which is no problem to report.
    if (!text.value()) return builtIn();
    json settings;
    try {
        settings = json::parse(*text.value());
    } catch (const json::exception& error) {
        return builtIn(named + "not valid JSON: " + reasonOf(error) + fallback);
    }
    // Must come before the search for the key: contains() is false for an array such as [1], which
    // would then pass silently as a file without "appKey".
    if (!settings.is_object()) return builtIn(named + "expected a JSON object in { }" + fallback);
    if (!settings.contains("appKey")) return builtIn();
    if (!settings["appKey"].is_string()) {
        // The value is cut to 40 characters so that a large array or object does not flood the
        // log.
        return builtIn(named + "\"appKey\" must be a text of 8 hexadecimal digits, got " +
                       settings["appKey"].dump().substr(0, 40) + fallback);
    }
    return {settings["appKey"].get<std::string>(), std::nullopt};
}

}  // namespace sandcove
