// The random sources the simulator draws from. Each offers
// `DrawOutcome draw(const ReelDraw&)`: one weighted draw on a reel, with the
// same point for the same generator state as RNGManager::getRandomRange(
// source, 1, total + 1) would give; and `std::uint32_t point(total)`: that
// point less 1, from 0 to total - 1, or total for the Mersenne source's point
// above the total (which the caller draws again).
//
//   ManagerSource  RNGManager::getRandomRange itself, with the machine's shared
//                  generators: the component's draw; it logs "wtf" for a point
//                  above the total
//   MersenneSource an MT19937 of its own, seeded as MersenneTwister is, whose
//                  outputs are mapped to symbols through the reel's bucket
//                  table, without getRandomRange's division
//   NativeSource   an engine PseudoRandom of its own
//   CryptoSource   the kernel's cryptographic source, read 1 KiB at a time
//                  rather than 4 bytes per call; the values are the same kind
//                  of uniform kernel words, only the system calls are fewer
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/mersenne_twister.h"
#include "core/rn_crypto.h"
#include "core/slot_types.h"
#include "engine/base/random.h"
#include "returns/simulator/spin_simulator.h"

namespace core {
class Slot;
}

namespace wins {

class ManagerSource {
public:
    // Draws from the machine's activeRNG; the machine's debug log gets "wtf" (none without a machine).
    ManagerSource(core::pRNGs source, const core::Slot* machine) : source_(source), machine_(machine) {}
    DrawOutcome draw(const ReelDraw& reel) {
        std::uint32_t drawn = point(reel.total());
        return drawn == reel.total() ? DRAW_ABOVE_TOTAL : reel.atPoint(drawn);
    }
    std::uint32_t point(std::uint32_t total);

private:
    core::pRNGs source_;
    const core::Slot* machine_;
};

// MT19937 outputs, the same sequence as core::MersenneTwister::NextUInt32() gives for the same seed or key.
// Seeding is core::MersenneTwister's; from its state the 624 words are regenerated and tempered a whole
// block at a time, in loops the compiler turns into vector code, and handed out through a pointer (which,
// unlike an index, no store into the grid can alias, so it stays in a register).
class MersenneSource {
public:
    explicit MersenneSource(std::int32_t seed) : MersenneSource(core::MersenneTwister(seed)) {}
    explicit MersenneSource(std::span<const std::int32_t> key) : MersenneSource(core::MersenneTwister(key)) {}
    // Continues the generator's sequence from where it stands.
    explicit MersenneSource(const core::MersenneTwister& generator);
    MersenneSource(const MersenneSource&) = delete;
    MersenneSource& operator=(const MersenneSource&) = delete;

    DrawOutcome draw(const ReelDraw& reel) { return reel.atMersenneWord(word()); }
    std::uint32_t point(std::uint32_t total) { return ReelDraw::mersennePoint(word(), total) - 1; }
    // The next raw 32-bit output.
    std::uint32_t word() {
        if (next_ == end_) refill();
        return *next_++;
    }

    // The most words reserve() can promise.
    static constexpr std::size_t MOST_RESERVED = 128;

    // The position of the next output, for a loop that draws through a copy of it (LocalDraws): the source's own
    // position is stale until setCursor() gives the copy back.
    struct Cursor {
        const std::uint32_t* next = nullptr;
        const std::uint32_t* end = nullptr;
    };
    Cursor cursor() const { return {next_, end_}; }
    void setCursor(Cursor at) { next_ = at.next; }
    std::uint32_t word(Cursor& at) {
        if (at.next == at.end) {
            setCursor(at);
            refill();
            at = cursor();
        }
        return *at.next++;
    }
    // Makes sure that the next `words` outputs (at most MOST_RESERVED) stand in the buffer, so that they can be
    // read without checking for its end. The sequence of outputs is the same either way.
    void reserve(Cursor& at, std::size_t words) {
        if (static_cast<std::size_t>(at.end - at.next) >= words) return;
        setCursor(at);
        refill();
        at = cursor();
    }

private:
    static constexpr std::size_t N = core::MersenneTwister::N;
    // Moves the words not yet handed out to the front of the buffer, regenerates the state and tempers all of it
    // in after them.
    void refill();

    std::array<std::uint32_t, N> state_{};
    std::array<std::uint32_t, N + MOST_RESERVED> buffer_{};
    const std::uint32_t* next_ = buffer_.data();
    const std::uint32_t* end_ = buffer_.data();
};

class NativeSource {
public:
    // A generator with the given 64-bit state.
    explicit NativeSource(std::uint64_t state) { generator_.setState(state); }
    DrawOutcome draw(const ReelDraw& reel) { return reel.atPoint(point(reel.total())); }
    std::uint32_t point(std::uint32_t total) {
        return static_cast<std::uint32_t>(generator_.next(0, static_cast<std::int32_t>(total)));
    }
    engine::PseudoRandom& generator() { return generator_; }

private:
    engine::PseudoRandom generator_{0};
};

class CryptoSource {
public:
    DrawOutcome draw(const ReelDraw& reel) { return reel.atPoint(point(reel.total())); }
    std::uint32_t point(std::uint32_t total) {
        return static_cast<std::uint32_t>(
            core::RNCrypto::sampleBetween(0, static_cast<std::int32_t>(total), [this] { return word(); }));
    }
    // One 32-bit word of the kernel source; throws std::runtime_error when the kernel refuses.
    std::uint32_t word() {
        if (next_ == words_.size()) refill();
        return words_[next_++];
    }

private:
    void refill();

    std::array<std::uint32_t, 256> words_{};
    std::size_t next_ = words_.size();
};

}  // namespace wins
