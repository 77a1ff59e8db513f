// SHA-256 (FIPS 180-4), to name the exact machine file a simulation ran on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    Sha256();
    // Adds bytes to the message.
    void update(const void* data, std::size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    // The digest of everything added; the object is spent afterwards.
    std::array<std::uint8_t, 32> finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;
};

// The digest as 64 lower-case hexadecimal digits.
std::string toHex(const std::array<std::uint8_t, 32>& digest);
std::string sha256Hex(std::string_view text);
// The digest of a file's bytes; nothing when the file cannot be read.
std::optional<std::string> sha256OfFile(const std::filesystem::path& file);

}  // namespace engine
