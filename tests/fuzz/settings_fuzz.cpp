// Fuzz target: the stored settings reader, through the store's own file. The input is written as the
// settings file and loaded; a file the store accepts must then survive a write-out and a second load
// (it is not moved aside, its values stay), and a file it refuses must be moved aside, never lost.
//
// The files live on /dev/shm when it exists, where the store's flushes cost nothing.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/store/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// A directory of this process's own, removed when the process ends normally.
class WorkDirectory {
public:
    WorkDirectory() {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("sandcove-settings-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path_);
    }
    ~WorkDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void clearDirectory(const fs::path& directory) {
    for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
}

int filesIn(const fs::path& directory) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    static const WorkDirectory work;
    const fs::path& directory = work.path();
    clearDirectory(directory);
    const fs::path file = directory / engine::Settings::FILE_NAME;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::Settings settings(file);
    const bool accepted = fs::exists(file);
    // One file either way: the accepted file in place, or the refused one moved aside beside it.
    fuzzsupport::require(filesIn(directory) == 1, "a refused settings file is moved aside, never lost");
    if (!accepted) return 0;

    const int32_t credits = settings.getInt("_credits", -1);
    fuzzsupport::require(settings.setInt("fuzz.written", 7), "an ASCII key can be set");
    fuzzsupport::require(settings.save().ok(), "an accepted store can be written out");
    engine::Settings reloaded(file);
    fuzzsupport::require(fs::exists(file) && filesIn(directory) == 1, "what the store writes, it reads back");
    fuzzsupport::require(reloaded.getInt("fuzz.written", 0) == 7, "a written integer reads back");
    fuzzsupport::require(reloaded.getInt("_credits", -1) == credits, "the loaded values survive a write-out");
    return 0;
}
