#include "app/scenes/assets_directory.h"

#include <cstdlib>
#include <system_error>

namespace sandcove {
namespace {

namespace fs = std::filesystem;

// True when the path lies inside the folder, both taken as they are on disk (links resolved).
bool isInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path relative = fs::weakly_canonical(path, error).lexically_relative(fs::weakly_canonical(folder, error));
    return !error && !relative.empty() && *relative.begin() != "..";
}

std::optional<fs::path> runningExecutable() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return executable;
}

}  // namespace

fs::path assetsDirectoryFor(const std::optional<fs::path>& executable, const fs::path& buildTree,
                            const fs::path& sourceAssets) {
    if (!executable) return sourceAssets;
    const fs::path installed = (executable->parent_path() / ".." / "share" / "sandcove").lexically_normal();
    std::error_code error;
    if (fs::is_directory(installed, error)) return installed;
    if (isInside(*executable, buildTree)) return sourceAssets;
    return installed;
}

fs::path assetsDirectory() {
    const char* configured = std::getenv("SANDCOVE_ASSETS");
    if (configured != nullptr && *configured != '\0') return configured;
    return assetsDirectoryFor(runningExecutable(), SANDCOVE_BUILD_TREE, SANDCOVE_ASSETS_DIR);
}

}  // namespace sandcove
