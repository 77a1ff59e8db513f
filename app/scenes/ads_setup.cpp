#include "app/scenes/ads_setup.h"

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "ads/ads_show_manager.h"
#include "app/scenes/assets_directory.h"
#include "app/scenes/play_under_way.h"
#include "engine/adnet/local_ad_network.h"
#include "engine/base/log.h"
#include "engine/draw/sprite.h"
#include "engine/loop/engine.h"
#include "engine/store/json_reading.h"
#include "engine/store/move_aside.h"
#include "engine/store/whole_file.h"

namespace sandcove {
namespace {

using nlohmann::json;

AppKeyReading builtIn(std::optional<std::string> problem = std::nullopt) {
    return {ads::AdsManager::DEFAULT_APP_KEY, std::move(problem)};
}

// The house ad; nothing, logged, when its picture cannot be read (the overlay then shows a plain panel).
std::shared_ptr<const engine::Sprite> houseAd() {
    const std::filesystem::path file = assetsDirectory() / "ads" / "house_ad.svg";
    auto sprite = engine::Sprite::load(file);
    if (sprite.ok()) return sprite.value();
    engine::logError("the house ad " + file.string() + ": " + sprite.error().message);
    return nullptr;
}

// Why the text is no document, with the parser's reason without its error code.
std::string reasonOf(const engine::JsonReadError& error) {
    if (error.nestedTooDeep) return error.message;
    std::string_view reason = error.message;
    if (std::size_t end = reason.find("] "); end != std::string_view::npos) reason.remove_prefix(end + 2);
    return "not valid JSON: " + std::string(reason);
}

}  // namespace

AppKeyReading readAppKey(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectory / ADS_SETTINGS_FILE;
    const std::string named = "the ads settings " + file.string() + ": ";
    const std::string fallback = "; the built-in application key serves";
    auto text = engine::readWholeFileIfExists(file, engine::FileTypes::regular);
    if (!text.ok()) return builtIn(named + text.error().message + fallback);
    if (!text.value()) return builtIn();
    auto read = engine::readJson(*text.value());
    // A file that is no document at all is moved aside, as the stored settings are; what it held is kept.
    if (!read) return builtIn(named + reasonOf(read.error()) + "; " + engine::moveAsideSaying(file) + fallback);
    json& settings = read.value();
    if (!settings.is_object()) return builtIn(named + "expected a JSON object in { }" + fallback);
    if (!settings.contains("appKey")) return builtIn();
    if (!settings["appKey"].is_string()) {
        return builtIn(named + "\"appKey\" must be a text of 8 hexadecimal digits, got " +
                       settings["appKey"].dump().substr(0, 40) + fallback);
    }
    return {settings["appKey"].get<std::string>(), std::nullopt};
}

engine::LocalAdNetwork& setUpAds(engine::Engine& engine, const std::filesystem::path& dataDirectory,
                                 const AdsOptions& options) {
    AppKeyReading key = readAppKey(dataDirectory);
    if (key.problem) engine::logError(*key.problem);
    ads::AdsManager::setAppKey(std::move(key.appKey));
    engine::LocalAdSettings settings = engine::LocalAdSettings::load(dataDirectory / ADS_SETTINGS_FILE);
    if (!options.enabled) settings.enabled = false;
    if (options.seed) settings.seed = *options.seed;
    engine::LocalAdNetwork& network = engine::LocalAdNetwork::create(engine, settings, houseAd());
    ads::AdsManager::setNetwork(&network);
    addPlayUnderWay(engine);
    return network;
}

void addAdsManager(engine::Engine& engine) { engine.createObject("AdsManager").addComponent<ads::AdsManager>(); }

void addAdsShowManager(engine::Engine& engine) {
    engine.createObject("AdsShowManager").addComponent<ads::AdsShowManager>();
}

}  // namespace sandcove
