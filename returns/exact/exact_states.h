// ExactStates: a walk's states between two reels, each a key of the walk's one fixed length with a value, kept
// in the order first added.
//
// The keys lie inline in one buffer and are found through an open-addressing table of indices, so a state costs
// no allocation of its own; clear() keeps the room, so a table reused from reel to reel stops allocating once it
// has grown. Going over the states in the order they were added keeps the walks' sums in an order that follows
// from the walk alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace wins {

// A 64-bit hash of a key: a multiply-mix over its 8-byte words.
std::uint64_t hashStateKey(std::string_view key);

template <typename Value>
class ExactStates {
public:
    // Forgets the states and takes keys of `keyLength` bytes, with room for `expected` states.
    void clear(std::size_t keyLength, std::size_t expected = 0) {
        keyLength_ = keyLength;
        keys_.clear();
        values_.clear();
        hashes_.clear();
        std::size_t slots = 16;
        while (slots < 2 * expected) slots *= 2;
        if (slots_.size() < slots) slots_.resize(slots);
        std::fill(slots_.begin(), slots_.end(), EMPTY);
        keys_.reserve(expected * keyLength);
        values_.reserve(expected);
        hashes_.reserve(expected);
    }
    // Forgets the states and gives their room back.
    void release() {
        std::size_t keyLength = keyLength_;
        *this = ExactStates();
        keyLength_ = keyLength;
    }
    // Gives back the room beyond the states held, for a table that is only read from now on.
    void shrink() {
        keys_.shrink_to_fit();
        values_.shrink_to_fit();
        hashes_.shrink_to_fit();
    }

    std::size_t size() const { return values_.size(); }
    std::string_view key(std::size_t index) const { return {keys_.data() + index * keyLength_, keyLength_}; }
    const Value& value(std::size_t index) const { return values_[index]; }
    // The low half of the hash the state was added with: all a table of fewer than 2^32 slots looks at.
    std::uint32_t hash(std::size_t index) const { return hashes_[index]; }
    // The bytes the table holds, room kept included.
    std::size_t bytes() const {
        return keys_.capacity() + values_.capacity() * sizeof(Value) + hashes_.capacity() * sizeof(std::uint32_t) +
               slots_.capacity() * sizeof(std::uint32_t);
    }

    // The value of `key` (keyLength bytes), added as Value{} when new; `hash` is hashStateKey(key), or any hash
    // of the state that is the same for the same key.
    Value& operator()(std::string_view key, std::uint64_t hash) {
        auto low = static_cast<std::uint32_t>(hash);
        std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = low & mask;; slot = (slot + 1) & mask) {
            std::uint32_t index = slots_[slot];
            if (index == EMPTY) return add(key, low, slot);
            if (hashes_[index] == low && std::memcmp(keys_.data() + index * keyLength_, key.data(), keyLength_) == 0) {
                return values_[index];
            }
        }
    }
    Value& operator[](std::string_view key) { return (*this)(key, hashStateKey(key)); }

private:
    static constexpr std::uint32_t EMPTY = 0xFFFFFFFF;

    Value& add(std::string_view key, std::uint32_t hash, std::size_t slot) {
        auto index = static_cast<std::uint32_t>(values_.size());
        if (values_.size() == values_.capacity()) makeRoom();
        keys_.insert(keys_.end(), key.begin(), key.end());
        values_.emplace_back();
        hashes_.push_back(hash);
        slots_[slot] = index;
        // At most half full, so that a search meets an empty slot soon.
        if (2 * values_.size() > slots_.size()) grow();
        return values_.back();
    }

    // Room for a quarter more states: a table of many states then holds less room it does not use than when it
    // doubles.
    void makeRoom() {
        std::size_t room = std::max<std::size_t>(16, values_.size() + values_.size() / 4);
        keys_.reserve(room * keyLength_);
        values_.reserve(room);
        hashes_.reserve(room);
    }

    void grow() {
        slots_.assign(2 * slots_.size(), EMPTY);
        std::size_t mask = slots_.size() - 1;
        for (std::uint32_t index = 0; index < values_.size(); ++index) {
            std::size_t slot = hashes_[index] & mask;
            while (slots_[slot] != EMPTY) slot = (slot + 1) & mask;
            slots_[slot] = index;
        }
    }

    std::size_t keyLength_ = 0;
    std::vector<char> keys_;
    std::vector<Value> values_;
    std::vector<std::uint32_t> hashes_;
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(16, EMPTY);
};

}  // namespace wins
