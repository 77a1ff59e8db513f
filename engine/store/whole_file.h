// Reading a file that someone named into memory, whole and with a bound on
// its size. Whatever the name leads to, the answer is the bytes or a reason:
// a directory, a device that never ends, a huge sparse file or a failing read
// never ends in an exception or in memory spent on bytes nobody wants.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/result.h"

namespace engine {

// The most bytes a file read whole may have. The files read this way (authored data and pictures) are a few
// kilobytes; the bound stops a wrong name from filling the memory.
inline constexpr std::uintmax_t LARGEST_WHOLE_FILE = 16U * 1024U * 1024U;

enum class FileTypes {
    // Regular files only. The type is checked on the opened file without waiting, so a FIFO never blocks.
    regular,
    // Any file that is not a directory: pipes and devices too (/dev/stdin), read up to the bound.
    anyButDirectories,
};

// The file's bytes, or why they cannot be had: "cannot read the file: it is a directory", "...: it is a pipe,
// not a regular file", "...: <the system's reason>", or that the file has more than LARGEST_WHOLE_FILE bytes.
Result<std::string> readWholeFile(const std::filesystem::path& file, FileTypes accepted);

// As readWholeFile, but a file that does not exist (nor a folder on its way) is no error: the answer is then
// no bytes at all, for callers to whom a missing file means something of its own.
Result<std::optional<std::string>> readWholeFileIfExists(const std::filesystem::path& file, FileTypes accepted);

}  // namespace engine
