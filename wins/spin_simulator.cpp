// Building the simulator's tables from a configuration, and the tally's merge.
#include "wins/spin_simulator.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/machine_limits.h"

namespace wins {
namespace {

constexpr std::uint64_t WORDS = std::uint64_t{1} << 32;
// Symbol indices share their outcome with the CAPPED_SYMBOL flag.
constexpr std::size_t MOST_SYMBOLS = CAPPED_SYMBOL;
constexpr std::int64_t LARGEST_COUNT = std::numeric_limits<std::int32_t>::max();

std::string text(long long value) { return std::to_string(value); }

engine::Error error(std::string message) { return engine::Error{std::move(message)}; }

// The running sums and outcomes of the symbols that have weight: interval i covers the points up to
// ends[i] - 1. Neighbours with the same outcome are joined.
struct Intervals {
    // The ends rise strictly and run parallel to outcomes, which the binary search in find relies
    // on.
    std::vector<std::uint64_t> ends;
    std::vector<DrawOutcome> outcomes;

    void add(std::uint64_t end, DrawOutcome outcome) {
        // An interval that would hold no value is dropped. This happens when rounding leaves a
        // symbol no raw word, or when the words are already covered up to 2^32.
        if (!ends.empty() && end <= ends.back()) return;
        if (!outcomes.empty() && outcomes.back() == outcome) {
            ends.back() = end;
        } else {
            ends.push_back(end);
            outcomes.push_back(outcome);
        }
    }

    // Returns the first interval whose end lies above the value. With ends 3 and 5, value 2 gives
    // interval 0 and value 3 gives interval 1. A value at or past the last end gives an index
    // beyond the lists, so callers must stay below it.
    std::size_t find(std::uint64_t value) const {
        return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), value) - ends.begin());
    }
};

// The smallest raw word whose Mersenne point is above `point`, or 2^32 when none is.
std::uint64_t firstWordAbove(std::uint32_t point, std::uint32_t total) {
    std::uint64_t low = 0;
    std::uint64_t high = WORDS;
    // Halving works because the point never falls as the word rises. high starts at 2^32, one past
    // the last word, and stays there when no word qualifies.
    while (low < high) {
        std::uint64_t middle = (low + high) / 2;
        if (ReelDraw::mersennePoint(static_cast<std::uint32_t>(middle), total) > point) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

}  // namespace

std::uint32_t ReelDraw::mersennePoint(std::uint32_t word, std::uint32_t total) {
    // MersenneTwister::NextUInt32(1, total + 1), term for term, so that every word lands on the same point.
    std::uint32_t minValue = 1;
    std::uint32_t maxValue = total + 1;
    // Word 0 gives point 1, and the top of the word range can reach total + 1, one past the last
    // weighted point. The division stays in double precision, because another rounding could move
    // words at the edges between symbols. total must be positive.
    return static_cast<std::uint32_t>(word / (4294967295.0 / (maxValue - minValue)) + minValue);
}

ReelDraw::ReelDraw(const std::vector<int>& weights, const std::vector<DrawOutcome>& outcomes) {
    Intervals points;
    Intervals words;
    std::uint64_t sum = 0;
    for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
        if (weights[symbol] > 0) sum += static_cast<std::uint64_t>(weights[symbol]);
    }
    total_ = static_cast<std::uint32_t>(sum);
    std::uint32_t running = 0;
    for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
        if (weights[symbol] <= 0) continue;
        running += static_cast<std::uint32_t>(weights[symbol]);
        points.add(running, outcomes[symbol]);
        words.add(firstWordAbove(running, total_), outcomes[symbol]);
    }
    words.add(WORDS, DRAW_ABOVE_TOTAL);

    pointEnds_.assign(points.ends.begin(), points.ends.end());
    pointOutcomes_ = points.outcomes;
    if (total_ <= DIRECT_POINTS) {
        pointTable_.resize(total_);
        for (std::uint32_t point = 0; point < total_; ++point) pointTable_[point] = pointOutcomes_[points.find(point)];
    }

    wordEnds_ = words.ends;
    wordOutcomes_ = words.outcomes;
    for (std::size_t bucket = 0; bucket < buckets_.size(); ++bucket) {
        std::uint64_t first = static_cast<std::uint64_t>(bucket) << BUCKET_SHIFT;
        std::uint64_t last = first + (std::uint64_t{1} << BUCKET_SHIFT) - 1;
        std::size_t from = words.find(first);
        std::size_t to = words.find(last);
        buckets_[bucket] = from == to ? wordOutcomes_[from] : static_cast<std::uint16_t>(MIXED_BUCKET | from);
    }
}

// Without trackLatest the list of last ranks stays empty, and merge skips it by its size.
SpinTally::SpinTally(std::size_t cells, bool trackLatest, std::uint64_t chunk)
    : occurrences(cells), first(cells), last(trackLatest ? cells : 0), trackLatest_(trackLatest) {
    restart(chunk);
}

void SpinTally::restart(std::uint64_t chunk, std::uint64_t firstSequence) {
    std::fill(occurrences.begin(), occurrences.end(), 0);
    // NEVER stands for a cell that has not occurred, so taking the minimum in merge and rows gives
    // way to any real rank.
    std::fill(first.begin(), first.end(), NEVER);
    std::fill(last.begin(), last.end(), Rank{});
    spins = 0;
    totalWon = 0;
    sumOfSquares = 0;
    largestWin = 0;
    hits = 0;
    bands = {};
    drawsAboveTotal = 0;
    clampedSet = -1;
    clampedCount = 0;
    chunk_ = chunk;
    sequence_ = firstSequence;
}

void SpinTally::merge(const SpinTally& other) {
    for (std::size_t cell = 0; cell < occurrences.size() && cell < other.occurrences.size(); ++cell) {
        // A cell the other tally never hit has nothing to add, and its ranks are only
        // placeholders.
        if (other.occurrences[cell] == 0) continue;
        occurrences[cell] += other.occurrences[cell];
        first[cell] = std::min(first[cell], other.first[cell]);
        if (cell < last.size() && cell < other.last.size()) last[cell] = std::max(last[cell], other.last[cell]);
    }
    spins += other.spins;
    totalWon += other.totalWon;
    sumOfSquares += other.sumOfSquares;
    largestWin = std::max(largestWin, other.largestWin);
    hits += other.hits;
    for (std::size_t band = 0; band < bands.size(); ++band) bands[band] += other.bands[band];
    drawsAboveTotal += other.drawsAboveTotal;
    // The first tally that recorded a clamped set wins, so the order of merging decides which one
    // is reported; -1 means none.
    if (clampedSet < 0 && other.clampedSet >= 0) {
        clampedSet = other.clampedSet;
        clampedCount = other.clampedCount;
    }
}

engine::Result<SpinSimulator> SpinSimulator::create(const core::SlotConfig& config, int betIndex, int linesPlayed) {
    SpinSimulator sim;
    if (config.numberOfReels < 1 || config.reelHeight < 1) {
        return error("a simulation needs at least one reel of at least one row (numberOfReels " +
                     text(config.numberOfReels) + ", reelHeight " + text(config.reelHeight) + ")");
    }
    if (static_cast<long long>(config.numberOfReels) * config.reelHeight >= 0xFFFF) {
        return error("a grid of " + text(config.numberOfReels) + " x " + text(config.reelHeight) +
                     " cells is too large to simulate");
    }
    if (config.reelIndent < 0) return error("the indent cannot be negative (" + text(config.reelIndent) + ")");
    sim.reels_ = config.numberOfReels;
    sim.rows_ = config.reelHeight;
    sim.windowFirst_ = std::min(config.reelIndent, config.reelHeight);
    sim.windowEnd_ = std::max(sim.windowFirst_, config.reelHeight - config.reelIndent);

    // --- the bet and the lines
    std::vector<core::BetsWrapper> bets = config.betsPerLine;
    if (bets.empty()) bets.push_back({1, true});
    if (betIndex < 0 || betIndex >= static_cast<int>(bets.size())) {
        return error("bet index " + text(betIndex) + " names no bet; the bets run from 0 to " +
                     text(static_cast<long long>(bets.size()) - 1));
    }
    sim.bet_ = bets[static_cast<std::size_t>(betIndex)].value;
    if (sim.bet_ < 1) return error("the bet per line must be at least 1 credit, not " + text(sim.bet_));
    if (linesPlayed < 0 || linesPlayed > static_cast<int>(config.lines.size())) {
        return error(text(linesPlayed) + " lines cannot be played on a machine with " +
                     text(static_cast<long long>(config.lines.size())) + " paylines");
    }
    sim.lines_ = linesPlayed;
    for (int line = 0; line < linesPlayed; ++line) {
        const std::vector<int>& rows = config.lines[static_cast<std::size_t>(line)].positions;
        if (rows.size() > static_cast<std::size_t>(sim.reels_)) {
            return error("line " + text(line) + " has " + text(static_cast<long long>(rows.size())) + " rows for " +
                         text(sim.reels_) + " reels");
        }
        for (std::size_t reel = 0; reel < static_cast<std::size_t>(sim.reels_); ++reel) {
            int row = reel < rows.size() ? rows[reel] : 0;
            if (row < 0 || row >= sim.rows_) {
                return error("line " + text(line) + " passes row " + text(row) + " outside the reel");
            }
            sim.lineCells_.push_back(static_cast<std::uint32_t>(static_cast<int>(reel) * sim.rows_ + row));
        }
        sim.lineLength_.push_back(static_cast<int>(rows.size()));
    }

    // --- symbols and the draw
    std::size_t symbols = config.symbolFrequencies.size();
    if (symbols == 0) return error("the machine has no symbol weights, so no symbol can be drawn");
    if (symbols >= MOST_SYMBOLS) {
        return error("the machine has too many symbols to simulate (" + text(static_cast<long long>(symbols)) + ")");
    }
    std::vector<DrawOutcome> outcomes(symbols);
    // A grid holds fewer cells than this, so a count never reaches it.
    constexpr int NO_CAP = std::numeric_limits<int>::max();
    sim.capPerReel_.assign(symbols, NO_CAP);
    sim.capTotal_.assign(symbols, NO_CAP);
    for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
        core::SlotSymbolInfo info = core::symbolProperties(config, static_cast<int>(symbol));
        bool enters = !info.linked || info.linkPosition == core::LinkPosition::Bottom;
        outcomes[symbol] = info.active && enters ? static_cast<DrawOutcome>(symbol) : DRAW_AGAIN;
        if (info.clampPerReel >= 1 && outcomes[symbol] != DRAW_AGAIN) {
            outcomes[symbol] |= CAPPED_SYMBOL;
            sim.capPerReel_[symbol] = info.clampPerReel;
            if (info.clampTotal >= 1) sim.capTotal_[symbol] = info.clampTotal;
            sim.cappedSymbols_.push_back(static_cast<std::uint16_t>(symbol));
        }
    }
    for (int reel = 0; reel < sim.reels_; ++reel) {
        std::vector<int> weights(symbols);
        std::int64_t sum = 0;
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            int weight = config.symbolFrequencies[symbol];
            if (core::symbolProperties(config, static_cast<int>(symbol)).perReelFrequency) {
                bool listed = symbol < config.reelFrequencies.size() &&
                              static_cast<std::size_t>(reel) < config.reelFrequencies[symbol].freq.size();
                if (!listed) {
                    return error("symbol " + text(static_cast<long long>(symbol)) +
                                 " takes its weights per reel, but has none for reel " + text(reel + 1));
                }
                weight = config.reelFrequencies[symbol].freq[static_cast<std::size_t>(reel)];
            }
            if (weight < 0) {
                return error("symbol " + text(static_cast<long long>(symbol)) + " has a negative weight on reel " +
                             text(reel + 1));
            }
            weights[symbol] = weight;
            sum += weight;
        }
        if (sum < 1 || sum >= LARGEST_COUNT) {
            return error("the weights on reel " + text(reel + 1) + " add up to " + text(sum) + "; a draw needs 1 to " +
                         text(LARGEST_COUNT - 1));
        }
        if (!core::canAlwaysDraw(config, static_cast<int>(symbols), reel)) {
            return error("on reel " + text(reel + 1) +
                         " no symbol can always be drawn (active, with weight, not a Mid or Top chain piece, "
                         "below its caps), so a spin could draw for ever");
        }
        sim.reelDraws_.emplace_back(weights, outcomes);
    }

    // --- sets, pays and the tally keys
    std::size_t sets = config.symbolSets.size();
    if (config.setPays.size() < sets) {
        return error("symbol set " + text(static_cast<long long>(config.setPays.size())) + " has no pay table");
    }
    int longestTable = 0;
    for (std::size_t set = 0; set < sets; ++set) {
        longestTable = std::max(longestTable, static_cast<int>(config.setPays[set].pays.size()));
        sim.setNames_.push_back(set < config.symbolSetNames.size() ? config.symbolSetNames[set] : std::string());
    }
    sim.stride_ = std::max(sim.reels_, longestTable) + 1;
    sim.setWords_ = static_cast<int>((sets + 63) / 64);
    sim.matchMask_.assign(symbols * static_cast<std::size_t>(sim.setWords_), 0);
    std::size_t setCells = sets * static_cast<std::size_t>(sim.stride_);
    sim.lossCell_ = static_cast<std::uint32_t>(setCells);
    sim.wonCell_ = sim.lossCell_ + 1;
    sim.pays_.assign(setCells + 2, 0);
    sim.nets_.assign(setCells + 2, -1);
    std::map<std::pair<std::string, int>, std::uint32_t> keyIds;
    auto addToKey = [&](const std::string& name, int matches, std::uint32_t cell) {
        auto [found, added] = keyIds.try_emplace({name, matches}, static_cast<std::uint32_t>(sim.keys_.size()));
        if (added) sim.keys_.push_back({name, matches, {}});
        sim.keys_[found->second].cells.push_back(cell);
    };
    for (std::size_t set = 0; set < sets; ++set) {
        const core::SetsWrapper& members = config.symbolSets[set];
        std::uint64_t bit = std::uint64_t{1} << (set % 64);
        std::size_t word = set / 64;
        for (int symbol : members.symbols) {
            if (symbol < 0 || static_cast<std::size_t>(symbol) >= symbols) continue;
            sim.matchMask_[static_cast<std::size_t>(symbol) * static_cast<std::size_t>(sim.setWords_) + word] |= bit;
        }
        if (!members.symbols.empty() && members.allowWilds) {
            for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
                if (core::symbolProperties(config, static_cast<int>(symbol)).isWild) {
                    sim.matchMask_[symbol * static_cast<std::size_t>(sim.setWords_) + word] |= bit;
                }
            }
        }
        const std::vector<int>& pays = config.setPays[set].pays;
        for (int matches = 1; matches < sim.stride_; ++matches) {
            if (static_cast<std::size_t>(matches) > pays.size()) break;
            std::int64_t pay = static_cast<std::int64_t>(sim.bet_) * pays[static_cast<std::size_t>(matches - 1)];
            if (pay > LARGEST_COUNT) {
                return error("set " + sim.setNames_[set] + " pays " + text(pay) + " credits for " + text(matches) +
                             " at this bet, more than a 32-bit count holds");
            }
            if (pay < 1) continue;
            auto cell = static_cast<std::uint32_t>(set * static_cast<std::size_t>(sim.stride_) +
                                                   static_cast<std::size_t>(matches));
            sim.pays_[cell] = static_cast<std::int32_t>(pay);
            sim.nets_[cell] = sim.pays_[cell] / sim.bet_ - 1;
            addToKey(sim.setNames_[set], matches, cell);
        }
        if (members.typeofSet == core::SetsType::scatter) {
            sim.scatterSets_.push_back({static_cast<int>(set), static_cast<int>(pays.size())});
        }
    }
    addToKey("Loss", 0, sim.lossCell_);
    sim.shortestPayingRun_ = sim.stride_;
    for (std::size_t set = 0; set < sets; ++set) {
        for (int matches = 1; matches < sim.shortestPayingRun_; ++matches) {
            if (sim.pays_[set * static_cast<std::size_t>(sim.stride_) + static_cast<std::size_t>(matches)] > 0) {
                sim.shortestPayingRun_ = matches;
                break;
            }
        }
    }
    for (std::size_t key = 0; key < sim.keys_.size(); ++key) {
        const std::vector<std::uint32_t>& cells = sim.keys_[key].cells;
        bool same = std::all_of(cells.begin(), cells.end(),
                                [&](std::uint32_t cell) { return sim.nets_[cell] == sim.nets_[cells[0]]; });
        if (!same) sim.sharedNames_.push_back(static_cast<std::uint32_t>(key));
    }

    // --- scatter counting: a 16-bit lane per scatter set
    sim.scatterWords_ = static_cast<int>((sim.scatterSets_.size() + 3) / 4);
    sim.scatterIncrements_.assign(symbols * static_cast<std::size_t>(sim.scatterWords_), 0);
    for (std::size_t index = 0; index < sim.scatterSets_.size(); ++index) {
        const std::vector<int>& members =
            config.symbolSets[static_cast<std::size_t>(sim.scatterSets_[index].set)].symbols;
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            if (std::find(members.begin(), members.end(), static_cast<int>(symbol)) == members.end()) continue;
            sim.scatterIncrements_[symbol * static_cast<std::size_t>(sim.scatterWords_) + index / 4] +=
                std::uint64_t{1} << ((index % 4) * 16);
        }
    }

    for (std::size_t edge = 0; edge < WIN_BAND_EDGES.size(); ++edge) {
        sim.bandEdges_[edge] = WIN_BAND_EDGES[edge] * sim.totalBet();
    }
    return sim;
}

SpinGrid SpinSimulator::makeGrid() const {
    SpinGrid grid;
    grid.cells.assign(static_cast<std::size_t>(reels_) * static_cast<std::size_t>(rows_), 0);
    grid.reelCounts.assign(capPerReel_.size(), 0);
    grid.gridCounts.assign(capPerReel_.size(), 0);
    grid.scatterCounts.assign(static_cast<std::size_t>(scatterWords_), 0);
    grid.cellMasks.assign(grid.cells.size(), 0);
    return grid;
}

// Turns the cells back into named rows, leaving out what never occurred and ordering the rest by
// first occurrence. The tally must cover this simulator's cells, and it must track the latest
// ranks if any name is shared with differing nets.
std::vector<SimulatedResult> SpinSimulator::rows(const SpinTally& tally) const {
    struct Counted {
        SpinTally::Rank first;
        SimulatedResult row;
    };
    std::vector<Counted> counted;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        Counted entry{SpinTally::NEVER, {}};
        SpinTally::Rank latest;
        entry.row.name = keys_[key].name;
        entry.row.matches = keys_[key].matches;
        // This net is final unless the key is shared with differing nets; then the loop below
        // replaces it.
        entry.row.net = nets_[keys_[key].cells.front()];
        bool shared = std::find(sharedNames_.begin(), sharedNames_.end(), key) != sharedNames_.end();
        for (std::uint32_t cell : keys_[key].cells) {
            std::uint64_t times = tally.occurrences[cell];
            if (times == 0) continue;
            // Counts and credits are summed over all sets behind the name, each cell at its own
            // pay: 4 occurrences at 50 and 1 at 20 give 5 and 220.
            entry.row.occurenceCount += static_cast<std::int64_t>(times);
            entry.row.winTotal += static_cast<std::int64_t>(times) * pays_[cell];
            entry.first = std::min(entry.first, tally.first[cell]);
            // Sets that share a name: the row keeps the net of the latest occurrence.
            if (shared && tally.last[cell] >= latest) {
                latest = tally.last[cell];
                entry.row.net = nets_[cell];
            }
        }
        if (entry.row.occurenceCount > 0) counted.push_back(std::move(entry));
    }
    std::sort(counted.begin(), counted.end(), [](const Counted& a, const Counted& b) { return a.first < b.first; });
    std::vector<SimulatedResult> out;
    out.reserve(counted.size());
    for (Counted& entry : counted) out.push_back(std::move(entry.row));
    return out;
}

}  // namespace wins
