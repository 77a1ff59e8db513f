// The draw ceiling of a spin: what drawing the cells of a spin costs at the least, with no game code at all.
//
// A loop that does nothing but draw the 25 cells of a spin from a block MT19937 (the 624 words regenerated and
// tempered a whole block at a time, the same stream as std::mt19937) and maps each raw 32-bit word through a
// 1,024-entry table of symbols built from one reel's weights (the top 10 bits index it). No caps, no lines, no
// scatters, no redraws. The simulator's spins per second over this loop's is how near a spin is to its draws.
//
// Its source file is built with -O3 whatever the build type (bench/CMakeLists.txt), as the ceiling is the best a
// plain loop can do.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// MT19937 handing out its tempered outputs from a buffer that is regenerated 624 words at a time.
class BlockMersenne {
public:
    explicit BlockMersenne(std::uint32_t seed);
    std::uint32_t next() {
        if (next_ == WORDS) refill();
        return buffer_[next_++];
    }

private:
    static constexpr std::size_t WORDS = 624;
    void refill();

    std::array<std::uint32_t, WORDS> state_{};
    std::array<std::uint32_t, WORDS> buffer_{};
    std::size_t next_ = WORDS;
};

// Whether the first `words` outputs for `seed` are those of std::mt19937 seeded with it.
bool matchesStandardMersenne(std::uint32_t seed, std::size_t words);

class DrawCeiling {
public:
    static constexpr int CELLS_PER_SPIN = 25;

    // The table from a reel's weights (at least one above 0): entry b is the symbol whose share of the total
    // holds the middle of bucket b.
    explicit DrawCeiling(const std::vector<int>& weights, std::uint32_t seed = 1);

    // Draws the cells of `spins` spins; the seconds it took.
    double timedSpins(int spins);

private:
    static constexpr int TABLE_BITS = 10;
    std::array<std::uint8_t, 1U << TABLE_BITS> symbolOfBucket_{};
    BlockMersenne generator_;
};

}  // namespace bench
