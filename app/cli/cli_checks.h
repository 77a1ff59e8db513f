// Validators for command-line values, with messages a user understands.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sandcove {

// Accepts whole numbers of 0 and more.
CLI::Validator nonNegativeCount();
// Accepts whole numbers a 32-bit integer holds, -2147483648 to 2147483647.
CLI::Validator int32Number();
// Accepts finite numbers from lowest to highest; the message names them as `range` says, e.g. "seconds from 0 to 9".
CLI::Validator finiteNumberWithin(double lowest, double highest, std::string range);

// A size in bytes as people write it: 4G, 512M, 1.5GiB, 8GB, 100000 (K, M, G and T count in powers of 1024, as
// memory is counted); none when the text is no such size or the size is below one byte.
std::optional<std::uint64_t> parseByteSize(const std::string& text);
// Accepts what parseByteSize reads.
CLI::Validator byteSize();

// A file the command reads or writes, as named on the command line.
struct NamedFile {
    std::string role;
    std::filesystem::path path;
};

// Whether the two paths name one file: the same file on disk when both exist, else the same normalised path.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// The usage error when an output would overwrite one of the inputs, naming both; nothing when none would. An input
// that is a device or a pipe (/dev/null, a terminal) is not overwritten by writing to it, and may be named twice.
std::optional<std::string> outputOverwritesInput(const NamedFile& output, const std::vector<NamedFile>& inputs);

}  // namespace sandcove
