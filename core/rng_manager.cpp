// RNGManager's choice of source and its shared Mersenne generator.
#include "core/rng_manager.h"

#include "core/rn_crypto.h"
#include "engine/base/random.h"

namespace core {

std::uint32_t RNGManager::getRandomRange(pRNGs activeRNG, std::int32_t min, std::int32_t max) {
    switch (activeRNG) {
        case pRNGs::RngNative:
            return static_cast<std::uint32_t>(engine::Random::range(min, max));
        case pRNGs::RngMersenneTwister:
            // The casts keep the bit pattern, so the bounds must not straddle zero here: -5 to 5
            // becomes 4294967291 to 5, which throws.
            return rng().NextUInt32(static_cast<std::uint32_t>(min), static_cast<std::uint32_t>(max));
        case pRNGs::RngCrypto:
            return static_cast<std::uint32_t>(RNCrypto::GetRandomIntBetween(min, max));
    }
    return 0;
}

MersenneTwister& RNGManager::rng() {
    static MersenneTwister shared;
    return shared;
}

// Assigning in place keeps references already taken from rng() valid; they continue with the new
// sequence from its start.
void RNGManager::seed(std::uint32_t seed) { rng() = MersenneTwister(static_cast<std::int32_t>(seed)); }

}  // namespace core
