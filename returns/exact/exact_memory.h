// ExactMemory: the bytes the exact analysis may hold, and what it holds now.
//
// The walks and the tables they fill (columns, views, trees, paths, states)
// charge what they keep and release it when they let it go. A charge that
// takes the total beyond the budget is refused, and from then on every charge
// is: the walks look at exceeded() as they go and stop cleanly, so that the
// analysis ends with an error instead of taking the host's memory. The counts
// are estimates of the tables' sizes, close enough to keep a machine far
// below the budget from being refused.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace wins {

// What an entry of a hash table holds beside its key and value: the node, its link and its bucket.
inline constexpr std::size_t TABLE_ENTRY_BYTES = 48;
// A table that grows as a walk goes is charged again after this many entries looked at.
inline constexpr std::size_t HOLD_EVERY = 1024;
// The bytes of a cache line on the machines the analysis runs on.
inline constexpr std::size_t CACHE_LINE = 64;

// "4 GiB", "512 MiB", "10.5 KiB": a count of bytes as people read it.
std::string bytesText(double bytes);

class ExactMemory {
public:
    explicit ExactMemory(std::size_t budget) : budget_(budget) {}
    ExactMemory(const ExactMemory&) = delete;
    ExactMemory& operator=(const ExactMemory&) = delete;

    // Adds the bytes; false when that takes the total beyond the budget (the bytes then count all the same, and the
    // memory stays exceeded).
    bool charge(std::size_t bytes);
    void release(std::size_t bytes);
    bool exceeded() const { return exceeded_.load(std::memory_order_relaxed); }
    std::size_t budget() const { return budget_; }
    // The most bytes held at once so far.
    std::size_t peak() const { return peak_.load(std::memory_order_relaxed); }

private:
    // Each count on a cache line of its own, away from what the walks read around it: the walker threads charge
    // and release as they go, and would otherwise keep taking the line from each other's caches.
    const std::size_t budget_;
    alignas(CACHE_LINE) std::atomic<std::size_t> held_{0};
    alignas(CACHE_LINE) std::atomic<std::size_t> peak_{0};
    alignas(CACHE_LINE) std::atomic<bool> exceeded_{false};
};

// A charge that follows what one table holds, released when it goes.
class HeldBytes {
public:
    explicit HeldBytes(ExactMemory& memory) : memory_(memory) {}
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
    ~HeldBytes() { memory_.release(held_); }

    // The table now holds `bytes`; false when the memory is exceeded.
    bool hold(std::size_t bytes);

private:
    ExactMemory& memory_;
    std::size_t held_ = 0;
};

}  // namespace wins
