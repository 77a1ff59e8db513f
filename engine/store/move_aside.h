// Keeping a file the game cannot use without losing it: it is renamed to
// "<name>.corrupt-<YYYYmmdd-HHMMSS>" beside itself (with "-2", "-3"... when
// that name is taken), so the game can start afresh and the player or a
// developer can still look at what the file held.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/result.h"

namespace engine {

// Renames the file aside, never over an earlier one; the new path, or the system's reason it could not be moved.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file);
// Moves the file aside and says what became of it, for the message about the file: "moved it to
// /d/ads.json.corrupt-20270101-120000", or "moving it aside failed (<reason>), so it stays where it is".
std::string moveAsideSaying(const std::filesystem::path& file);

}  // namespace engine
