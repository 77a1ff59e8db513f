// Draws per second of each random source. The raw benchmarks take one
// unscaled draw per item (the engine's range draw over its widest range,
// one Mersenne output, one cryptographic draw of the game's size); the Rng
// ones take RNGManager::getRandomRange(source, 1, 101), the request a reel
// makes, per source. Every item is counted, so the figures read as draws/s.
#include "core/mersenne_twister.h"
#include "core/rn_crypto.h"
#include "core/rng_manager.h"
#include "engine/base/random.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int DRAWS_PER_ITERATION = 1000;

void drawNativeRandomRange(benchmark::State& state) {
    engine::Random::initState(1);
    for (auto _ : state) {
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i) {
            benchmark::DoNotOptimize(engine::Random::range(std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
        }
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
}
BENCHMARK(drawNativeRandomRange);

void drawMersenneTwisterNextUInt32(benchmark::State& state) {
    core::MersenneTwister generator(5489);
    for (auto _ : state) {
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i) benchmark::DoNotOptimize(generator.NextUInt32());
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
}
BENCHMARK(drawMersenneTwisterNextUInt32);

// A system call per 4-byte read, and more than half the reads rejected.
void drawCryptoGetRandomIntBetween(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i)
            benchmark::DoNotOptimize(core::RNCrypto::GetRandomIntBetween(1, 101));
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
}
BENCHMARK(drawCryptoGetRandomIntBetween);

void drawCryptoRawUInt32(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i) benchmark::DoNotOptimize(core::RNCrypto::NextRawUInt32());
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
}
BENCHMARK(drawCryptoRawUInt32);

// The argument is the source: 0 native, 1 Mersenne Twister, 2 crypto.
void drawRngManagerRange(benchmark::State& state) {
    auto source = static_cast<core::pRNGs>(state.range(0));
    engine::Random::initState(1);
    core::RNGManager::seed(1);
    for (auto _ : state) {
        for (int i = 0; i < DRAWS_PER_ITERATION; ++i) {
            benchmark::DoNotOptimize(core::RNGManager::getRandomRange(source, 1, 101));
        }
    }
    state.SetItemsProcessed(state.iterations() * DRAWS_PER_ITERATION);
    state.SetLabel(core::toString(source));
}
BENCHMARK(drawRngManagerRange)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
