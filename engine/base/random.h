// The engine's random numbers.
//
// PseudoRandom is a general pseudo-random generator (64-bit state, splitmix
// sequence). Made without a seed it is seeded from the millisecond tick
// count, so two generators made in the same millisecond share a sequence.
// Random is the engine-wide draw that gameplay uses for uniform integer
// ranges; it can be seeded for repeatable runs.
#pragma once

#include <cstdint>

namespace engine {

class PseudoRandom {
public:
    // Seeded from the millisecond tick count.
    PseudoRandom();
    explicit PseudoRandom(std::int32_t seed);

    // A non-negative 31-bit integer: 0 to 2147483646.
    std::int32_t next();
    // An integer from minimum up to, not including, maximum; minimum when the range is empty.
    std::int32_t next(std::int32_t minimum, std::int32_t maximum);
    // A double in [0, 1).
    double nextDouble();
    // 64 random bits.
    std::uint64_t nextBits();

    // The generator's whole state, to save and restore a sequence.
    std::uint64_t state() const { return state_; }
    void setState(std::uint64_t state) { state_ = state; }

private:
    std::uint64_t state_;
};

// The milliseconds since an arbitrary fixed moment (the system's tick count).
std::uint32_t millisecondTickCount();

class Random {
public:
    // An integer from minimum (included) to maximum (excluded); minimum when maximum <= minimum.
    static std::int32_t range(std::int32_t minimum, std::int32_t maximum);
    // A float in [0, 1).
    static float value();
    // Restarts the engine-wide sequence from a seed.
    static void initState(std::int32_t seed);
    static PseudoRandom& generator();
};

}  // namespace engine
