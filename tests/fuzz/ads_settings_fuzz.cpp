// Fuzz target: the ads settings file, through both of its readers, the application key's and the local ad
// network's, in the order the game starts them. Neither may crash; a file the first refuses as no JSON
// document is moved aside, never lost, so the second finds none, and a file it reads stays where it is.
#include <filesystem>

#include "app/scenes/ads_setup.h"
#include "engine/adnet/local_ad_settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    static const fuzzsupport::WorkDirectory work("ads-settings");
    const fs::path file = work.path() / sandcove::ADS_SETTINGS_FILE;
    work.holdOnly(file, data, size);

    sandcove::AppKeyReading key = sandcove::readAppKey(work.path());
    const bool kept = fs::exists(file);
    fuzzsupport::require(work.files() == 1, "the ads settings stay or are moved aside, never lost");
    fuzzsupport::require(kept || key.problem.has_value(), "a file moved aside is named with its problem");
    engine::LocalAdSettings::load(file);
    fuzzsupport::require(fs::exists(file) == kept && work.files() == 1, "a file the key's reader kept stays");
    return 0;
}
