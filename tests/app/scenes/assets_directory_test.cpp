// The assets folder of an executable: an installed program's own, else the
// source folder for a program of the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/scenes/assets_directory.h"
#include "support/temp_dir.h"

namespace sandcove {
namespace {

namespace fs = std::filesystem;

TEST(AssetsDirectory, AnInstalledProgramUsesItsOwnAndOnlyAProgramOfTheBuildTreeTheSourceFolder) {
    testsupport::TempDir dir;
    const fs::path root = fs::canonical(dir.path());
    const fs::path build = root / "build";
    const fs::path sources = root / "src" / "assets";
    fs::create_directories(root / "installed" / "bin");
    fs::create_directories(root / "installed" / "share" / "sandcove");
    // An install into a folder of the build tree is still an install.
    fs::create_directories(build / "stage" / "bin");
    fs::create_directories(build / "stage" / "share" / "sandcove");
    fs::create_directories(build / "app");
    fs::create_directories(root / "moved" / "bin");
    const struct {
        const char* name;
        std::optional<fs::path> executable;
        fs::path expected;
    } cases[] = {
        {"installed", root / "installed" / "bin" / "sandcove", root / "installed" / "share" / "sandcove"},
        {"installed in the build tree", build / "stage" / "bin" / "sandcove", build / "stage" / "share" / "sandcove"},
        {"built", build / "app" / "sandcove", sources},
        // Outside the build tree the source folder is never taken: a missing asset is named where it belongs.
        {"installed without its assets", root / "moved" / "bin" / "sandcove", root / "moved" / "share" / "sandcove"},
        {"executable unknown", std::nullopt, sources},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assetsDirectoryFor(c.executable, build, sources), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace sandcove
