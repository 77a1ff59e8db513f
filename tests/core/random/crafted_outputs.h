// Generators whose next 32-bit outputs are chosen by the test: each wanted
// output is untempered into a state word, and the index points at the first,
// so the next outputs come out exactly as listed (up to 624 of them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/mersenne_twister.h"

namespace testsupport {

// The state word that tempering turns into the given output.
inline std::uint32_t untemper(std::uint32_t output) {
    using core::MersenneTwister;
    std::uint32_t y = output;
    y ^= y >> 18;
    // The T step only reads bits 0 to 16, which it leaves alone: it undoes itself.
    y ^= (y << 15) & MersenneTwister::TemperingMaskC;
    // The S and U steps are undone by rebuilding the result 7 and 11 bits at a time.
    std::uint32_t x = y;
    for (int round = 0; round < 5; ++round) y = x ^ ((y << 7) & MersenneTwister::TemperingMaskB);
    x = y;
    for (int round = 0; round < 3; ++round) y = x ^ (y >> 11);
    return y;
}

// A generator whose next outputs are the listed ones, in order.
inline core::MersenneTwister withNextOutputs(std::initializer_list<std::uint32_t> outputs) {
    core::MersenneTwister generator(1);
    core::MersenneTwister::State state = generator.state();
    state.index = 0;
    std::size_t i = 0;
    for (std::uint32_t output : outputs) state.words[i++] = untemper(output);
    generator.setState(state);
    return generator;
}

}  // namespace testsupport
