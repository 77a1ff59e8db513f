// The settings of the local ad network, read from an optional JSON file
// "ads.json" beside the game's stored settings:
//
//   {"enabled": true, "interstitialLoadSeconds": 1.5, "interstitialFailureRate": 0.1,
//    "rewardedFirstSeconds": 30, "rewardedEverySeconds": 120, "closeAfterSeconds": 3, "seed": 0}
//
// A missing file gives the defaults without a word. A key left out keeps its
// default; a key of the wrong type or out of range is logged with its name and
// keeps its default; a file that is not a JSON object is logged with its path
// and gives the defaults. A file that is not JSON at all (or nests too deeply
// to be read) is moved aside beside itself, as the stored settings are. Keys the network does not know are ignored.
#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

class Settings;

struct LocalAdSettings {
    static constexpr const char* FILE_NAME = "ads.json";

    // Off: nothing is ever loaded or shown.
    bool enabled = true;
    // Seconds from a load request to its outcome.
    float interstitialLoadSeconds = 1.5F;
    // The chance, from 0 to 1, that a load fails.
    float interstitialFailureRate = 0.1F;
    // Seconds from initialisation to the first rewarded video.
    float rewardedFirstSeconds = 30;
    // Seconds from the end of one rewarded video to the next becoming available.
    float rewardedEverySeconds = 120;
    // Seconds an ad shows before its close button appears.
    float closeAfterSeconds = 3;
    // The seed of the load outcomes, for a repeatable schedule; 0 seeds from the clock.
    std::int32_t seed = 0;

    // The settings of the file; see above for a missing or broken one.
    static LocalAdSettings load(const std::filesystem::path& file);
    // The settings of FILE_NAME in the directory of the stored settings; the defaults for an in-memory store.
    static LocalAdSettings loadBeside(const Settings& stored);
};

}  // namespace engine
