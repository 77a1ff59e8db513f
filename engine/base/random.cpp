/*
 * Advances a 64-bit state by a fixed step for each draw and mixes a copy of it into the output.
 * Integers, doubles and floats are all cut from those 64 bits, and Random sends its draws to one
 * shared generator.
 */
#include "engine/base/random.h"

#include <chrono>

namespace engine {

PseudoRandom::PseudoRandom() : PseudoRandom(static_cast<std::int32_t>(millisecondTickCount())) {}

// Going through 32 unsigned bits stops sign extension: seed -1 gives state 4294967295.
PseudoRandom::PseudoRandom(std::int32_t seed) : state_(static_cast<std::uint32_t>(seed)) {}

std::uint64_t PseudoRandom::nextBits() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int32_t PseudoRandom::next() {
    // 31 bits give 0 to 2^31 - 1; the top value is drawn again so the range ends at 2^31 - 2.
    while (true) {
        auto value = static_cast<std::int32_t>(nextBits() >> 33);
        if (value != 0x7FFFFFFF) return value;
    }
}

std::int32_t PseudoRandom::next(std::int32_t minimum, std::int32_t maximum) {
    if (maximum <= minimum) return minimum;
    // Widened first, since the distance between two 32-bit values can exceed 32 signed bits.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maximum) - minimum);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is a multiple of 10, and the six highest 64-bit values are drawn
    // again.
    std::uint64_t bits = nextBits();
    while (bits >= limit) bits = nextBits();
    return static_cast<std::int32_t>(minimum + static_cast<std::int64_t>(bits % span));
}

double PseudoRandom::nextDouble() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

std::uint32_t millisecondTickCount() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

PseudoRandom& Random::generator() {
    static PseudoRandom shared;
    return shared;
}

std::int32_t Random::range(std::int32_t minimum, std::int32_t maximum) { return generator().next(minimum, maximum); }

float Random::value() {
    // 24 bits fill a float's mantissa, so the result stays below 1.
    return static_cast<float>(generator().nextBits() >> 40) * 0x1.0p-24F;
}

// Assigns into the shared object, so references from generator() stay valid and continue with the
// new sequence.
void Random::initState(std::int32_t seed) { generator() = PseudoRandom(seed); }

}  // namespace engine
