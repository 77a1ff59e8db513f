// Writing a file so that a crash or a failure never leaves it torn.
//
// The text goes to "<file>.tmp" in the same directory, is flushed to disk and
// renamed over the file; then the directory is flushed, so that the rename
// itself lasts. The rename is atomic: a process killed at any moment leaves
// the old or the new complete file (plus, at worst, a stale temporary that
// the next write truncates). A write that fails before the rename removes
// its temporary and leaves the file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

// Replaces the file's content with the text. The new file gets the permissions given, else those of a new file
// (0644 less the umask). The error names the step that failed and the system's reason, e.g.
// "creating /d/f.tmp: Permission denied".
Result<void> writeFileAtomically(const std::filesystem::path& file, std::string_view text,
                                 std::optional<std::filesystem::perms> permissions = std::nullopt);

// Writes an output file of a command (a picture, a report): atomically as above, so a full disk leaves no torn
// file, where the name is or will be a regular file; in place where it names a device or a pipe (/dev/stdout,
// /dev/full), which cannot be replaced. Errors as above.
Result<void> writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
