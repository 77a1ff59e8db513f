#include "returns/exact/exact_columns.h"

#include "core/machine_limits.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace wins {
namespace {

// Symbols that do the same to a cell, with their summed weight; a capped symbol stands alone, as its copies
// count.
struct CellGroup {
    double weight = 0;
    int symbol = -1;
    // Index among the capped symbols, or -1.
    int capped = -1;
    int totalCap = -1;
    std::uint8_t cell = OFF_LINE;
    std::string scatter;
};

std::uint8_t byteAt(const std::string& text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

// The bytes of a text beyond the object itself: none for a short one kept inline.
std::size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t outcomeBytes(const std::vector<ColumnOutcome>& outcomes) {
    std::size_t bytes = outcomes.capacity() * sizeof(ColumnOutcome);
    for (const ColumnOutcome& outcome : outcomes) {
        bytes += heapBytes(outcome.cells) + heapBytes(outcome.scatterAdded) + heapBytes(outcome.totalAdded);
    }
    return bytes;
}

const std::vector<ColumnOutcome>& ExactColumns::keep(std::unordered_map<std::string, std::vector<ColumnOutcome>>& table,
                                                     std::string key, std::vector<ColumnOutcome> outcomes) {
    std::size_t bytes = outcomeBytes(outcomes) + key.size() + sizeof(key) + sizeof(outcomes) + TABLE_ENTRY_BYTES;
    std::unique_lock<std::shared_mutex> lock(made_);
    auto [kept, added] = table.try_emplace(std::move(key), std::move(outcomes));
    if (added) {
        memory_->charge(bytes);
        if (&table == &seen_) seenBytes_ += bytes;
    }
    return kept->second;
}

void ExactColumns::refuseWays(int reel, int row) {
    int drawn = 0;
    for (std::size_t symbol = 0; symbol < machine_->rules().size(); ++symbol) {
        if (machine_->weight(reel, static_cast<int>(symbol)) > 0 && machine_->rules()[symbol].entersByDraw()) ++drawn;
    }
    std::lock_guard<std::mutex> lock(refusedMade_);
    if (tooManyWays_) return;
    refused_ = "the exact analysis needs more than " + core::text(static_cast<long long>(MOST_COLUMN_WAYS)) +
               " ways for the column of reel " + core::text(reel + 1) + " to come out, by row " + core::text(row + 1) +
               " of its " + core::text(machine_->rows()) + " (" + core::text(drawn) +
               " symbols can be drawn there); estimate this machine with `sandcove simulate` instead";
    tooManyWays_ = true;
}

engine::Result<void> ExactColumns::checkWays() const {
    if (!tooManyWays_) return {};
    std::lock_guard<std::mutex> lock(refusedMade_);
    return engine::Error{refused_};
}

void ExactColumns::forgetViews() {
    std::unique_lock<std::shared_mutex> lock(made_);
    seen_ = {};
    memory_->release(seenBytes_);
    seenBytes_ = 0;
}

const std::vector<ColumnOutcome>& ExactColumns::column(int reel, const std::string& totals) {
    std::string key = static_cast<char>(reel) + totals;
    {
        std::shared_lock<std::shared_mutex> lock(made_);
        if (auto found = columns_.find(key); found != columns_.end()) return found->second;
    }
    // Drawn outside the lock, so that the other threads go on meanwhile; a column drawn twice comes out the same.
    return keep(columns_, std::move(key), drawColumn(reel, totals));
}

// The column row by row, as a walk over partial columns keyed by what they have drawn and the per-reel counts of
// the capped symbols; the counts are dropped at the end.
std::vector<ColumnOutcome> ExactColumns::drawColumn(int reel, const std::string& totals) {
    const ExactMachine& machine = *machine_;
    const std::vector<core::SymbolDrawRule>& rules = machine.rules();
    std::size_t scatters = machine.scatterSets().size();
    std::size_t caps = machine.totalCaps().size();
    std::vector<int> cappedIndex(rules.size(), -1);
    std::size_t capped = 0;
    for (std::size_t symbol = 0; symbol < rules.size(); ++symbol) {
        if (rules[symbol].entersByDraw() && rules[symbol].capped()) cappedIndex[symbol] = static_cast<int>(capped++);
    }
    // Key: per capped symbol its copies on the reel, per total cap its copies added, per scatter set its count, then
    // a byte per row drawn.
    std::size_t fixed = capped + caps + scatters;
    std::unordered_map<std::string, double> partials{{std::string(fixed, '\0'), 1.0}};
    // The partial columns are held while the column is drawn: a tall reel of many symbols can have a great many.
    HeldBytes held(*memory_);
    for (int row = 0; row < machine.rows(); ++row) {
        // A partial column of this row and the next: its key, the key's object, its chance and its table entry.
        std::size_t partialBytes =
            fixed + static_cast<std::size_t>(row) + 1 + sizeof(std::string) + sizeof(double) + TABLE_ENTRY_BYTES;
        bool onLine = machine.onLine(reel, row);
        bool inWindow = machine.inWindow(row);
        std::vector<CellGroup> groups;
        std::map<std::pair<std::uint8_t, std::string>, std::size_t> uncapped;
        for (std::size_t symbol = 0; symbol < rules.size(); ++symbol) {
            int weight = machine.weight(reel, static_cast<int>(symbol));
            if (weight <= 0 || !rules[symbol].entersByDraw()) continue;
            CellGroup group{0,
                            static_cast<int>(symbol),
                            cappedIndex[symbol],
                            machine.totalCapOf(static_cast<int>(symbol)),
                            onLine ? machine.matchClass(static_cast<int>(symbol)) : OFF_LINE,
                            std::string()};
            for (std::size_t scatter = 0; scatter < scatters && inWindow; ++scatter) {
                group.scatter.push_back(machine.inScatter(scatter, static_cast<int>(symbol)) ? 1 : 0);
            }
            std::size_t at = groups.size();
            if (group.capped < 0) {
                auto [found, added] = uncapped.try_emplace({group.cell, group.scatter}, groups.size());
                at = found->second;
                if (added) groups.push_back(group);
            } else {
                groups.push_back(group);
            }
            groups[at].weight += weight;
        }
        std::unordered_map<std::string, double> next;
        std::size_t counted = 0;
        for (const auto& entry : partials) {
            if (++counted % HOLD_EVERY == 0) {
                if (next.size() > MOST_COLUMN_WAYS) {
                    refuseWays(reel, row);
                    return {};
                }
                if (!held.hold((partials.size() + next.size()) * partialBytes)) return {};
            }
            const std::string& partial = entry.first;
            double chance = entry.second;
            auto allowed = [&](const CellGroup& group) {
                if (group.capped < 0) return true;
                int inTotal = group.totalCap < 0
                                  ? 0
                                  : byteAt(totals, static_cast<std::size_t>(group.totalCap)) +
                                        byteAt(partial, capped + static_cast<std::size_t>(group.totalCap));
                return rules[static_cast<std::size_t>(group.symbol)].limits().allow(
                    byteAt(partial, static_cast<std::size_t>(group.capped)), inTotal);
            };
            double accepted = 0;
            for (const CellGroup& group : groups) accepted += allowed(group) ? group.weight : 0;
            for (const CellGroup& group : groups) {
                if (!allowed(group)) continue;
                std::string drawn = partial;
                if (group.capped >= 0) ++drawn[static_cast<std::size_t>(group.capped)];
                if (group.totalCap >= 0) ++drawn[capped + static_cast<std::size_t>(group.totalCap)];
                for (std::size_t scatter = 0; scatter < group.scatter.size(); ++scatter) {
                    drawn[capped + caps + scatter] =
                        static_cast<char>(drawn[capped + caps + scatter] + group.scatter[scatter]);
                }
                drawn.push_back(static_cast<char>(group.cell));
                next[drawn] += chance * group.weight / accepted;
            }
        }
        partials = std::move(next);
        if (partials.size() > MOST_COLUMN_WAYS) {
            refuseWays(reel, row);
            return {};
        }
        if (!held.hold(partials.size() * partialBytes)) return {};
    }
    std::map<std::string, std::size_t> merged;
    std::vector<ColumnOutcome> outcomes;
    for (const auto& [partial, chance] : partials) {
        auto [found, added] = merged.try_emplace(partial.substr(capped), outcomes.size());
        if (added) {
            outcomes.push_back(
                {partial.substr(fixed), partial.substr(capped + caps, scatters), partial.substr(capped, caps), 0});
        }
        outcomes[found->second].chance += chance;
    }
    return outcomes;
}

const std::vector<ColumnOutcome>& ExactColumns::seen(int reel, const std::string& totals, const std::string& rows,
                                                     bool scatter) {
    std::string key = static_cast<char>(reel) + totals + static_cast<char>(scatter) + rows;
    {
        std::shared_lock<std::shared_mutex> lock(made_);
        if (auto found = seen_.find(key); found != seen_.end()) return found->second;
    }
    std::map<std::string, std::size_t> merged;
    std::vector<ColumnOutcome> outcomes;
    for (const ColumnOutcome& full : column(reel, totals)) {
        ColumnOutcome view{std::string(), scatter ? full.scatterAdded : std::string(), full.totalAdded, 0};
        for (char row : rows) {
            auto at = static_cast<std::uint8_t>(row);
            view.cells.push_back(at == OFF_LINE ? static_cast<char>(OFF_LINE) : full.cells[at]);
        }
        auto [found, added] = merged.try_emplace(view.cells + view.scatterAdded + view.totalAdded, outcomes.size());
        if (added) outcomes.push_back(view);
        outcomes[found->second].chance += full.chance;
    }
    return keep(seen_, std::move(key), std::move(outcomes));
}

void ExactColumns::addTotals(int reel, std::string& state, std::size_t at, const std::string& added) const {
    const std::vector<ExactTotalCap>& caps = machine_->totalCaps();
    for (std::size_t cap = 0; cap < caps.size(); ++cap) {
        int copies = byteAt(state, at + cap) + byteAt(added, cap);
        int later = (machine_->reels() - 1 - reel) * caps[cap].perReel;
        if (copies + later <= caps[cap].limit) copies = 0;
        state[at + cap] = static_cast<char>(std::min(copies, caps[cap].limit));
    }
}

void ExactColumns::addScatter(std::string& state, std::size_t at, const std::string& added) const {
    const std::vector<ExactScatter>& scatters = machine_->scatterSets();
    for (std::size_t scatter = 0; scatter < scatters.size(); ++scatter) {
        int count = byteAt(state, at + scatter) + byteAt(added, scatter);
        state[at + scatter] = static_cast<char>(std::min(count, scatters[scatter].pays + 1));
    }
}

}  // namespace wins
