// Where the game finds its assets (machines, art, UI pictures).
//
// An installed program finds them beside itself: `cmake --install` puts the
// program in PREFIX/bin and the assets in PREFIX/share/sandcove. A program of
// the build tree has no such folder and takes the source folder it was built
// from. $SANDCOVE_ASSETS, when set, names the folder for either.
#pragma once

#include <filesystem>
#include <optional>

namespace sandcove {

// The assets folder of this program: $SANDCOVE_ASSETS when set and not empty, else assetsDirectoryFor the
// running executable (/proc/self/exe, which names the program itself whatever link or search path started it).
std::filesystem::path assetsDirectory();

// The assets folder of the executable: share/sandcove beside its bin folder when that exists; else, for an
// executable inside buildTree, sourceAssets; else still share/sandcove, so that what is missing is named where
// the installed program looks. Without a known executable, sourceAssets.
std::filesystem::path assetsDirectoryFor(const std::optional<std::filesystem::path>& executable,
                                         const std::filesystem::path& buildTree,
                                         const std::filesystem::path& sourceAssets);

}  // namespace sandcove
