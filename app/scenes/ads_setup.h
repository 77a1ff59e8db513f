// The game's ads: the application key the ad network knows the game by, read
// from the ads settings file (ads.json in the player's data directory, beside
// the stored settings, which also holds the local ad network's settings), the
// local ad network with the house ad, and the ad components of the scenes.
//
// The ad manager sits in the slot scene and survives scene loads (the copy a
// later slot scene brings destroys itself). Ads are offered only in the
// lucky-wheel scene, a natural break: at most one each time it starts, never
// at the start of the slot scene, before any play, and never in the middle of
// a wheel spin or a slot spin (app/scenes/play_under_way.h): it waits for the spin's
// end. An ad on show takes all input until it is closed, and it closes when
// its scene is left. Watching grants nothing.
//
// A missing file, or a file without "appKey", leaves the built-in key. A file
// that cannot be read, is not JSON or holds an "appKey" that is no text is
// named with its problem, and the built-in key serves; a file that is not JSON
// (or nests too deeply to be read) is also moved aside beside itself, as the
// stored settings are, so the next start does not meet it again. Whether a key given as
// text is well formed is the ad manager's to judge: a malformed one leaves the
// game without ads, with the manager's message. Other keys of the file belong
// to the local ad network.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/adnet/local_ad_settings.h"

namespace engine {
class Engine;
class LocalAdNetwork;
}  // namespace engine

namespace sandcove {

inline constexpr const char* ADS_SETTINGS_FILE = engine::LocalAdSettings::FILE_NAME;

struct AppKeyReading {
    std::string appKey;
    // What was wrong with the file, naming it, when the built-in key had to serve instead.
    std::optional<std::string> problem;
};

// The application key of the settings file in the data directory.
AppKeyReading readAppKey(const std::filesystem::path& dataDirectory);

struct AdsOptions {
    // Off (--no-ads): the local network loads and shows nothing.
    bool enabled = true;
    // The seed of a repeatable schedule, for runs on the fixed-step clock; nothing keeps the file's seed.
    std::optional<std::int32_t> seed;
};

// Sets the ad manager's key from the settings file (a problem with the file is logged), hands the manager a new
// local ad network, with the file's settings and the house ad, and holds ads off while play is under way.
engine::LocalAdNetwork& setUpAds(engine::Engine& engine, const std::filesystem::path& dataDirectory,
                                 const AdsOptions& options);

// The slot scene's ad manager.
void addAdsManager(engine::Engine& engine);
// The lucky-wheel scene's ad offer, one each time the scene starts.
void addAdsShowManager(engine::Engine& engine);

}  // namespace sandcove
