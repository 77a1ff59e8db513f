// RNCrypto: uniform integers from the kernel's cryptographic random source.
//
// Every draw reads fresh bytes with getrandom(2), four at a time, and keeps
// nothing between draws. A draw below a range of width w accepts a 32-bit
// read v only below the largest multiple of w not above 2^31 and returns
// minValue + v mod w, so every value is equally likely; since v spans 2^32,
// more than half of the reads are rejected. The component's hooks do nothing.
//
// Errors: a range with maxValue <= minValue, or wider than 2^31, throws
// std::invalid_argument; a failing getrandom throws std::runtime_error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scene/component.h"

namespace core {

class RNCrypto : public engine::Component {
public:
    // A uniform integer from minValue to maxValue - 1, from fresh kernel random bytes.
    static std::int32_t GetRandomIntBetween(std::int32_t minValue, std::int32_t maxValue);
    // One 4-byte read of the kernel source, as a little-endian unsigned word.
    static std::uint32_t NextRawUInt32();
    // Fills size bytes from the kernel source in as few reads as it allows: the same stream as NextRawUInt32's
    // words taken four bytes at a time, for callers that want many.
    static void FillRawBytes(unsigned char* data, std::size_t size);

    // The rejection sampling of GetRandomIntBetween over any source of 32-bit reads.
    template <typename ReadWord>
    static std::int32_t sampleBetween(std::int32_t minValue, std::int32_t maxValue, ReadWord&& readWord);

private:
    // The width maxValue - minValue; throws std::invalid_argument when it is not 1 to 2^31.
    static std::uint64_t checkedWidth(std::int32_t minValue, std::int32_t maxValue);
};

template <typename ReadWord>
std::int32_t RNCrypto::sampleBetween(std::int32_t minValue, std::int32_t maxValue, ReadWord&& readWord) {
    std::uint64_t width = checkedWidth(minValue, maxValue);
    std::uint64_t limit = (0x80000000ULL / width) * width;
    std::uint64_t value = readWord();
    while (value >= limit) value = readWord();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(minValue) + static_cast<std::uint32_t>(value % width));
}

}  // namespace core
