// The draw ceiling (draw_ceiling.h), built with -O3.
#include "draw_ceiling.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace bench {
namespace {

constexpr std::size_t N = 624;
constexpr std::size_t M = 397;
constexpr std::uint32_t MATRIX_A = 0x9908B0DFU;
constexpr std::uint32_t UPPER_MASK = 0x80000000U;
constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFU;

constexpr std::uint32_t twisted(std::uint32_t current, std::uint32_t next, std::uint32_t far) {
    std::uint32_t y = (current & UPPER_MASK) | (next & LOWER_MASK);
    return far ^ (y >> 1) ^ ((0U - (y & 1U)) & MATRIX_A);
}

constexpr std::uint32_t tempered(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680U;
    y ^= (y << 15) & 0xEFC60000U;
    y ^= y >> 18;
    return y;
}

}  // namespace

BlockMersenne::BlockMersenne(std::uint32_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < N; ++i) {
        state_[i] = 1812433253U * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    }
}

void BlockMersenne::refill() {
    std::uint32_t* s = state_.data();
    for (std::size_t k = 0; k < N - M; ++k) s[k] = twisted(s[k], s[k + 1], s[k + M]);
    for (std::size_t k = N - M; k < N - 1; ++k) s[k] = twisted(s[k], s[k + 1], s[k + M - N]);
    s[N - 1] = twisted(s[N - 1], s[0], s[M - 1]);
    for (std::size_t k = 0; k < N; ++k) buffer_[k] = tempered(s[k]);
    next_ = 0;
}

bool matchesStandardMersenne(std::uint32_t seed, std::size_t words) {
    BlockMersenne block(seed);
    std::mt19937 standard(seed);
    for (std::size_t i = 0; i < words; ++i) {
        if (block.next() != standard()) return false;
    }
    return true;
}

DrawCeiling::DrawCeiling(const std::vector<int>& weights, std::uint32_t seed) : generator_(seed) {
    std::uint64_t total = 0;
    for (int weight : weights) total += weight > 0 ? static_cast<std::uint64_t>(weight) : 0;
    for (std::size_t bucket = 0; bucket < symbolOfBucket_.size(); ++bucket) {
        // The bucket's middle as a point of the total, from 0 to total - 1.
        std::uint64_t point = (2 * bucket + 1) * total / (2 * symbolOfBucket_.size());
        std::uint64_t running = 0;
        for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
            running += weights[symbol] > 0 ? static_cast<std::uint64_t>(weights[symbol]) : 0;
            if (point < running) {
                symbolOfBucket_[bucket] = static_cast<std::uint8_t>(symbol);
                break;
            }
        }
    }
}

double DrawCeiling::timedSpins(int spins) {
    std::array<std::uint8_t, CELLS_PER_SPIN> cells{};
    auto started = std::chrono::steady_clock::now();
    for (int spin = 0; spin < spins; ++spin) {
        for (std::uint8_t& cell : cells) cell = symbolOfBucket_[generator_.next() >> (32 - TABLE_BITS)];
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace bench
