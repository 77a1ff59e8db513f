#include "returns/exact/exact_states.h"

namespace wins {

std::uint64_t hashStateKey(std::string_view key) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = key.size() * MULTIPLIER;
    std::size_t at = 0;
    auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * MULTIPLIER;
        hash ^= hash >> 32;
    };
    for (; at + 8 <= key.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, 8);
        mix(word);
    }
    if (at < key.size()) {
        // Byte by byte: a copy of a length known only here would be a call.
        std::uint64_t word = 0;
        for (std::size_t byte = at; byte < key.size(); ++byte) {
            word |= std::uint64_t{static_cast<unsigned char>(key[byte])} << (8 * (byte - at));
        }
        mix(word);
    }
    // A full finaliser, so that every bit depends on every byte: the walks take buckets from the high bits and
    // table slots from the low ones.
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBULL;
    return hash ^ (hash >> 31);
}

}  // namespace wins
