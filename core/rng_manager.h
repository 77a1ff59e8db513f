// RNGManager: the one bounded draw behind every random choice of the machine.
//
// getRandomRange(activeRNG, min, max) draws from the source the machine picks:
//   RngNative           engine::Random::range(min, max): min to max - 1
//   RngMersenneTwister  rng().NextUInt32(min, max), both bounds as unsigned:
//                       min to max, max itself only for the largest 32-bit
//                       output; throws std::out_of_range unless max > min
//   RngCrypto           RNCrypto::GetRandomIntBetween(min, max): min to max - 1
//   any other value     0, reporting nothing
// Signed results come back as their 32-bit pattern.
//
// The shared Mersenne generator is made clock-seeded on first use and kept
// for the life of the process; every caller advances it. seed() replaces it
// for repeatable runs. Main thread only: it has no lock.
#pragma once

#include <cstdint>

#include "core/mersenne_twister.h"
#include "core/slot_types.h"
#include "engine/scene/component.h"

namespace core {

class RNGManager : public engine::Component {
public:
    // A bounded integer from the chosen source, as in the table above.
    static std::uint32_t getRandomRange(pRNGs activeRNG, std::int32_t min, std::int32_t max);
    // The shared Mersenne generator, clock-seeded when first asked for.
    static MersenneTwister& rng();
    // Replaces the shared generator with MersenneTwister(seed), so a run can be repeated.
    static void seed(std::uint32_t seed);
};

}  // namespace core
