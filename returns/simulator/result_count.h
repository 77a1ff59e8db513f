// ResultCount: one row of the return simulator's tally, and ResultCounts, the
// tally itself: rows keyed by set name, ":" and the number of matches
// ("Sevens:3"; the spins without a win go under "Loss:0").
//
// ResultCounts keeps its rows in the order they were first added, the way the
// machine tool lists them; replacing a row keeps its place. Rows are values:
// set() stores a copy, and a change is made by storing the changed copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wins {

struct ResultCount {
    // The set name (or "Loss"), without the ":" part of the key.
    std::string name;
    int occurenceCount = 0;
    // occurenceCount / (spins * lines played), set after the run.
    float probability = 0;
    // Pay of one occurrence in bets per line (integer division), minus 1; -1 for "Loss".
    int net = 0;
    // Mean net pay per line of the whole run, the same in every row.
    float EV = 0;
    // net - EV, its square, and probability times the square.
    float AD = 0;
    float E2 = 0;
    float CxF = 0;
    // Credits paid by all occurrences.
    int winTotal = 0;
    // Matching symbols of this result; 0 for "Loss".
    int matches = 0;

    friend bool operator==(const ResultCount&, const ResultCount&) = default;
};

// The same row as the simulator command keeps it: counts and credits in 64
// bits, so that runs of billions of spins do not overflow.
struct SimulatedResult {
    std::string name;
    std::int64_t occurenceCount = 0;
    float probability = 0;
    int net = 0;
    float EV = 0;
    float AD = 0;
    float E2 = 0;
    float CxF = 0;
    std::int64_t winTotal = 0;
    int matches = 0;

    friend bool operator==(const SimulatedResult&, const SimulatedResult&) = default;
};

// Rows by key, in the order of their first insertion.
class ResultCounts {
public:
    using Entry = std::pair<std::string, ResultCount>;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    bool contains(const std::string& key) const { return index_.count(key) != 0; }
    // The row under the key, or nullptr.
    const ResultCount* find(const std::string& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    // Stores a copy under the key: a new key goes last, a known key keeps its place.
    void set(const std::string& key, ResultCount row) {
        auto [found, added] = index_.try_emplace(key, entries_.size());
        if (added) {
            entries_.emplace_back(key, std::move(row));
        } else {
            entries_[found->second].second = std::move(row);
        }
    }
    // The keys as they stand now, in order: a snapshot that later changes do not touch.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const Entry& entry : entries_) out.push_back(entry.first);
        return out;
    }

    // The rows in order.
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // Replaces the rows by the same rows in a new order.
    void reorder(std::vector<Entry> entries) {
        entries_ = std::move(entries);
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace wins
