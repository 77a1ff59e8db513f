// Fuzz target: the stored settings reader, through the store's own file. The input is written as the
// settings file and loaded; a file the store accepts must then survive a write-out and a second load
// (it is not moved aside, its values stay), and a file it refuses must be moved aside, never lost.
#include <filesystem>
#include <string>

#include "engine/store/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    static const fuzzsupport::WorkDirectory work("settings");
    const fs::path& directory = work.path();
    const fs::path file = directory / engine::Settings::FILE_NAME;
    work.holdOnly(file, data, size);

    engine::Settings settings(file);
    const bool accepted = fs::exists(file);
    // One file either way: the accepted file in place, or the refused one moved aside beside it.
    fuzzsupport::require(work.files() == 1, "a refused settings file is moved aside, never lost");
    if (!accepted) return 0;

    const int32_t credits = settings.getInt("_credits", -1);
    fuzzsupport::require(settings.setInt("fuzz.written", 7), "an ASCII key can be set");
    fuzzsupport::require(settings.save().ok(), "an accepted store can be written out");
    engine::Settings reloaded(file);
    fuzzsupport::require(fs::exists(file) && work.files() == 1, "what the store writes, it reads back");
    fuzzsupport::require(reloaded.getInt("fuzz.written", 0) == 7, "a written integer reads back");
    fuzzsupport::require(reloaded.getInt("_credits", -1) == credits, "the loaded values survive a write-out");
    return 0;
}
