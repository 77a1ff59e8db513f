// The game's ads: the application key the ad network knows the game by, read
// from the ads settings file (ads.json in the player's data directory, beside
// the stored settings), and the ad components of the scenes.
//
// A missing file, or a file without "appKey", leaves the built-in key. A file
// that cannot be read, is not JSON or holds an "appKey" that is no text is
// named with its problem, and the built-in key serves. Whether a key given as
// text is well formed is the ad manager's to judge: a malformed one leaves the
// game without ads, with the manager's message. Other keys of the file belong
// to the local ad network.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sandcove {

inline constexpr std::string_view ADS_SETTINGS_FILE = "ads.json";
// The key the game is registered with when the settings file names none.
inline constexpr std::string_view DEFAULT_APP_KEY = "5ac0de17";

struct AppKeyReading {
    std::string appKey;
    // What was wrong with the file, naming it, when the built-in key had to serve instead.
    std::optional<std::string> problem;
};

// The application key of the settings file in the data directory.
AppKeyReading readAppKey(const std::filesystem::path& dataDirectory);

}  // namespace sandcove
