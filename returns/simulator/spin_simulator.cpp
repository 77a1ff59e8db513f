// Building the simulator's tables from a configuration, and the tally's merge.
#include "returns/simulator/spin_simulator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "core/line_pay.h"
#include "core/machine_limits.h"

namespace wins {
namespace {

using core::text;

// Every raw 32-bit word of the Mersenne source.
constexpr std::uint64_t WORDS = std::uint64_t{1} << 32;
// Symbol indices share their outcome with the CAPPED_SYMBOL flag.
constexpr std::size_t MOST_SYMBOLS = CAPPED_SYMBOL;
// A grid holds fewer cells than this, so a scatter set's count always fits its 16-bit lane.
constexpr long long MOST_CELLS = 0xFFFF;

engine::Error error(std::string message) { return engine::Error{std::move(message)}; }

// The running sums and outcomes of the symbols that have weight: interval i covers the points up to
// ends[i] - 1. Neighbours with the same outcome are joined.
struct Intervals {
    std::vector<std::uint64_t> ends;
    std::vector<DrawOutcome> outcomes;

    void add(std::uint64_t end, DrawOutcome outcome) {
        if (!ends.empty() && end <= ends.back()) return;
        if (!outcomes.empty() && outcomes.back() == outcome) {
            ends.back() = end;
        } else {
            ends.push_back(end);
            outcomes.push_back(outcome);
        }
    }

    std::size_t find(std::uint64_t value) const {
        return static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), value) - ends.begin());
    }
};

// The smallest raw word whose Mersenne point is above `point`, or 2^32 when none is.
std::uint64_t firstWordAbove(std::uint32_t point, std::uint32_t total) {
    std::uint64_t low = 0;
    std::uint64_t high = WORDS;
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
        if (weights[symbol] > 0) {
            running += static_cast<std::uint32_t>(weights[symbol]);
            points.add(running, outcomes[symbol]);
            words.add(firstWordAbove(running, total_), outcomes[symbol]);
        }
        runningTotals_.push_back(static_cast<int>(running));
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

SpinTally::SpinTally(std::size_t cells, bool trackLatest, std::uint64_t chunk)
    : occurrences(cells), first(cells), last(trackLatest ? cells : 0), trackLatest_(trackLatest) {
    restart(chunk);
}

void SpinTally::restart(std::uint64_t chunk, std::uint64_t firstSequence) {
    std::fill(occurrences.begin(), occurrences.end(), 0);
    std::fill(first.begin(), first.end(), NEVER);
    std::fill(last.begin(), last.end(), Rank{});
    spins = 0;
    totalWon = 0;
    sumOfSquares = 0;
    largestWin = 0;
    hits = 0;
    bands = {};
    totalWonWithJackpots = 0;
    sumOfSquaresWithJackpots = 0;
    potsWon = 0;
    drawsAboveTotal = 0;
    clampedSet = -1;
    clampedCount = 0;
    chunk_ = chunk;
    sequence_ = firstSequence;
}

void SpinTally::merge(const SpinTally& other) {
    for (std::size_t cell = 0; cell < occurrences.size() && cell < other.occurrences.size(); ++cell) {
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
    totalWonWithJackpots += other.totalWonWithJackpots;
    sumOfSquaresWithJackpots += other.sumOfSquaresWithJackpots;
    potsWon += other.potsWon;
    drawsAboveTotal += other.drawsAboveTotal;
    if (clampedSet < 0 && other.clampedSet >= 0) {
        clampedSet = other.clampedSet;
        clampedCount = other.clampedCount;
    }
}

engine::Result<SpinSimulator> SpinSimulator::create(const core::SlotConfig& config, int betIndex, int linesPlayed) {
    SpinSimulator sim;
    engine::Result<void> built = sim.placeGrid(config);
    if (built) built = sim.placeBetAndLines(config, betIndex, linesPlayed);
    if (built) built = sim.buildDraws(config);
    if (built) built = sim.buildPays(config);
    if (!built) return built.error();
    sim.buildScatterCounting(config);
    sim.buildCapLanes();
    sim.buildBandEdges();
    return sim;
}

engine::Result<void> SpinSimulator::placeGrid(const core::SlotConfig& config) {
    if (config.numberOfReels < 1 || config.reelHeight < 1) {
        return error("a simulation needs at least one reel of at least one row (numberOfReels " +
                     text(config.numberOfReels) + ", reelHeight " + text(config.reelHeight) + ")");
    }
    if (static_cast<long long>(config.numberOfReels) * config.reelHeight >= MOST_CELLS) {
        return error("a grid of " + text(config.numberOfReels) + " x " + text(config.reelHeight) +
                     " cells is too large to simulate");
    }
    if (config.reelIndent < 0) return error("the indent cannot be negative (" + text(config.reelIndent) + ")");
    reels_ = config.numberOfReels;
    rows_ = config.reelHeight;
    windowFirst_ = std::min(config.reelIndent, config.reelHeight);
    windowEnd_ = std::max(windowFirst_, config.reelHeight - config.reelIndent);
    return {};
}

engine::Result<void> SpinSimulator::placeBetAndLines(const core::SlotConfig& config, int betIndex, int linesPlayed) {
    std::vector<core::BetsWrapper> bets = config.betsPerLine;
    // A machine without bets has the one bet of 1 credit, as the purse gives it.
    if (bets.empty()) bets.push_back({1, true});
    if (betIndex < 0 || betIndex >= static_cast<int>(bets.size())) {
        return error("bet index " + text(betIndex) + " names no bet; the bets run from 0 to " +
                     text(static_cast<long long>(bets.size()) - 1));
    }
    bet_ = bets[static_cast<std::size_t>(betIndex)].value;
    if (bet_ < 1) return error("the bet per line must be at least 1 credit, not " + text(bet_));
    if (linesPlayed < 0 || linesPlayed > static_cast<int>(config.lines.size())) {
        return error(text(linesPlayed) + " lines cannot be played on a machine with " +
                     text(static_cast<long long>(config.lines.size())) + " paylines");
    }
    lines_ = linesPlayed;
    for (int line = 0; line < linesPlayed; ++line) {
        const std::vector<int>& rows = config.lines[static_cast<std::size_t>(line)].positions;
        if (rows.size() > static_cast<std::size_t>(reels_)) {
            return error("line " + text(line) + " has " + text(static_cast<long long>(rows.size())) + " rows for " +
                         text(reels_) + " reels");
        }
        for (std::size_t reel = 0; reel < static_cast<std::size_t>(reels_); ++reel) {
            // A line shorter than the reels is padded with the top row; only its own reels are matched.
            int row = reel < rows.size() ? rows[reel] : 0;
            if (row < 0 || row >= rows_) {
                return error("line " + text(line) + " passes row " + text(row) + " outside the reel");
            }
            lineCells_.push_back(static_cast<std::uint32_t>(static_cast<int>(reel) * rows_ + row));
        }
        lineLength_.push_back(static_cast<int>(rows.size()));
    }
    return {};
}

// The draw's tables come from the symbols' draw rules: a symbol the draw never takes gives DRAW_AGAIN, a capped
// one its index with CAPPED_SYMBOL, so that the grid looks its limits up only for those.
engine::Result<void> SpinSimulator::buildDraws(const core::SlotConfig& config) {
    std::size_t symbols = config.symbolFrequencies.size();
    if (symbols == 0) return error("the machine has no symbol weights, so no symbol can be drawn");
    if (symbols >= MOST_SYMBOLS) {
        return error("the machine has too many symbols to simulate (" + text(static_cast<long long>(symbols)) + ")");
    }
    std::vector<DrawOutcome> outcomes(symbols);
    for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
        const core::SymbolDrawRule& rule =
            rules_.emplace_back(core::symbolProperties(config, static_cast<int>(symbol)));
        outcomes[symbol] = rule.entersByDraw() ? static_cast<DrawOutcome>(symbol) : DRAW_AGAIN;
        if (rule.entersByDraw() && rule.capped()) {
            outcomes[symbol] |= CAPPED_SYMBOL;
            cappedSymbols_.push_back(static_cast<std::uint16_t>(symbol));
        }
    }
    for (int reel = 0; reel < reels_; ++reel) {
        engine::Result<std::vector<int>> weights = reelWeights(config, reel);
        if (!weights) return weights.error();
        if (!core::canAlwaysDraw(config, static_cast<int>(symbols), reel)) {
            return error("on reel " + text(reel + 1) +
                         " no symbol can always be drawn (active, with weight, not a Mid or Top chain piece, "
                         "below its caps), so a spin could draw for ever");
        }
        reelDraws_.emplace_back(weights.value(), outcomes);
    }
    return {};
}

engine::Result<std::vector<int>> SpinSimulator::reelWeights(const core::SlotConfig& config, int reel) const {
    std::vector<int> weights(rules_.size());
    std::int64_t sum = 0;
    for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
        std::optional<int> weight = core::drawWeight(config, static_cast<int>(symbol), reel);
        if (!weight) {
            return error("symbol " + text(static_cast<long long>(symbol)) +
                         " takes its weights per reel, but has none for reel " + text(reel + 1));
        }
        if (*weight < 0) {
            return error("symbol " + text(static_cast<long long>(symbol)) + " has a negative weight on reel " +
                         text(reel + 1));
        }
        weights[symbol] = *weight;
        sum += *weight;
    }
    // The draw's point runs from 1 to the sum + 1, a 32-bit count.
    if (sum < 1 || sum >= core::LARGEST_COUNT) {
        return error("the weights on reel " + text(reel + 1) + " add up to " + text(sum) + "; a draw needs 1 to " +
                     text(core::LARGEST_COUNT - 1));
    }
    return weights;
}

engine::Result<void> SpinSimulator::buildPays(const core::SlotConfig& config) {
    std::size_t sets = config.symbolSets.size();
    if (config.setPays.size() < sets) {
        return error("symbol set " + text(static_cast<long long>(config.setPays.size())) + " has no pay table");
    }
    int longestTable = 0;
    for (std::size_t set = 0; set < sets; ++set) {
        longestTable = std::max(longestTable, static_cast<int>(config.setPays[set].pays.size()));
        setNames_.push_back(set < config.symbolSetNames.size() ? config.symbolSetNames[set] : std::string());
    }
    // A run matches at most every reel, a scatter count at most the pay table: cells for 0 to the larger.
    stride_ = std::max(reels_, longestTable) + 1;
    buildMatchMasks(config);
    if (engine::Result<void> cells = buildPayCells(config); !cells) return cells;
    findShortestPayingRun();
    for (int line = 0; line < lines_ && line < 64; ++line) {
        if (lineLength_[static_cast<std::size_t>(line)] >= shortestPayingRun_) linesLongEnoughToPay_ |= 1ULL << line;
    }
    findSharedNames();
    buildJackpotGains(config);
    return {};
}

void SpinSimulator::buildJackpotGains(const core::SlotConfig& config) {
    jackpots_ = jackpotPlay(config, bet_, lines_);
    if (!jackpots_.inPlay) return;
    potCells_.assign(pays_.size(), {});
    for (const JackpotGain& gain : jackpots_.gains) {
        potCells_[static_cast<std::size_t>(gain.set * stride_ + gain.matches)] = {true, gain.gain()};
    }
}

// One bit per set, 64 sets to a word.
void SpinSimulator::buildMatchMasks(const core::SlotConfig& config) {
    std::size_t symbols = rules_.size();
    std::size_t sets = config.symbolSets.size();
    setWords_ = static_cast<int>((sets + 63) / 64);
    auto words = static_cast<std::size_t>(setWords_);
    matchMask_.assign(symbols * words, 0);
    for (std::size_t set = 0; set < sets; ++set) {
        const core::SetsWrapper& members = config.symbolSets[set];
        std::uint64_t bit = std::uint64_t{1} << (set % 64);
        std::size_t word = set / 64;
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            bool wild = core::symbolProperties(config, static_cast<int>(symbol)).isWild;
            if (core::matchesOnLine(members, static_cast<int>(symbol), wild)) matchMask_[symbol * words + word] |= bit;
        }
    }
}

// Per set and match count its pay and net, and the named keys of the cells that pay; then the loss cell.
engine::Result<void> SpinSimulator::buildPayCells(const core::SlotConfig& config) {
    std::size_t sets = config.symbolSets.size();
    std::size_t setCells = sets * static_cast<std::size_t>(stride_);
    lossCell_ = static_cast<std::uint32_t>(setCells);
    wonCell_ = lossCell_ + 1;
    pays_.assign(setCells + 2, 0);
    nets_.assign(setCells + 2, -1);
    std::map<std::pair<std::string, int>, std::uint32_t> keyIds;
    auto addToKey = [&](const std::string& name, int matches, std::uint32_t cell) {
        auto [found, added] = keyIds.try_emplace({name, matches}, static_cast<std::uint32_t>(keys_.size()));
        if (added) keys_.push_back({name, matches, {}});
        keys_[found->second].cells.push_back(cell);
    };
    for (std::size_t set = 0; set < sets; ++set) {
        const std::vector<int>& pays = config.setPays[set].pays;
        for (int matches = 1; matches < stride_; ++matches) {
            std::int64_t pay = core::runPay(pays, bet_, matches);
            if (pay > core::LARGEST_COUNT) {
                return error("set " + setNames_[set] + " pays " + text(pay) + " credits for " + text(matches) +
                             " at this bet, more than a 32-bit count holds");
            }
            if (pay < 1) continue;
            auto cell =
                static_cast<std::uint32_t>(set * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(matches));
            pays_[cell] = static_cast<std::int32_t>(pay);
            nets_[cell] = pays_[cell] / bet_ - 1;
            addToKey(setNames_[set], matches, cell);
        }
        if (config.symbolSets[set].typeofSet == core::SetsType::scatter) {
            scatterSets_.push_back({static_cast<int>(set), static_cast<int>(pays.size())});
        }
    }
    addToKey("Loss", 0, lossCell_);
    return {};
}

void SpinSimulator::findShortestPayingRun() {
    shortestPayingRun_ = stride_;
    for (std::size_t set = 0; set < setNames_.size(); ++set) {
        for (int matches = 1; matches < shortestPayingRun_; ++matches) {
            if (pays_[set * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(matches)] > 0) {
                shortestPayingRun_ = matches;
                break;
            }
        }
    }
}

void SpinSimulator::findSharedNames() {
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        const std::vector<std::uint32_t>& cells = keys_[key].cells;
        bool same =
            std::all_of(cells.begin(), cells.end(), [&](std::uint32_t cell) { return nets_[cell] == nets_[cells[0]]; });
        if (!same) sharedNames_.push_back(static_cast<std::uint32_t>(key));
    }
}

// A 16-bit lane per scatter set, four to a word.
void SpinSimulator::buildScatterCounting(const core::SlotConfig& config) {
    std::size_t symbols = rules_.size();
    scatterWords_ = static_cast<int>((scatterSets_.size() + 3) / 4);
    auto words = static_cast<std::size_t>(scatterWords_);
    scatterIncrements_.assign(symbols * words, 0);
    for (std::size_t index = 0; index < scatterSets_.size(); ++index) {
        const std::vector<int>& members = config.symbolSets[static_cast<std::size_t>(scatterSets_[index].set)].symbols;
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            if (std::find(members.begin(), members.end(), static_cast<int>(symbol)) == members.end()) continue;
            scatterIncrements_[symbol * words + index / 4] += std::uint64_t{1} << ((index % 4) * 16);
        }
    }
}

void SpinSimulator::buildCapLanes() {
    auto cells = static_cast<long long>(reels_) * rows_;
    if (cappedSymbols_.size() > MOST_LANE_SYMBOLS || cells > MOST_LANE_COUNT) return;
    if (rules_.size() > (DRAW_AGAIN & LANE_INDEX)) return;
    auto laneStart = [](int limit) {
        return limit <= MOST_LANE_COUNT ? std::uint64_t{128} - static_cast<std::uint64_t>(std::max(limit, 0)) : 1;
    };
    reelLanesStart_ = (LANE_ONES & ~(std::uint64_t{0xFF} << 56)) | ALWAYS_SETTLE << 7;
    gridLanesStart_ = LANE_ONES;
    laneEntries_.assign(LANE_ENTRIES, {});
    for (std::size_t symbol = 0; symbol < rules_.size() && setWords_ > 0; ++symbol) {
        laneEntries_[symbol].firstMaskWord = matchMask_[symbol * static_cast<std::size_t>(setWords_)];
    }
    for (std::size_t symbol = 0; symbol < rules_.size() && scatterWords_ == 1; ++symbol) {
        laneEntries_[symbol].scatterIncrement = scatterIncrements_[symbol];
    }
    rowInWindow_.assign(static_cast<std::size_t>(rows_), 0);
    for (int row = windowFirst_; row < windowEnd_; ++row) rowInWindow_[static_cast<std::size_t>(row)] = ~0ULL;
    for (std::size_t lane = 0; lane < cappedSymbols_.size(); ++lane) {
        std::uint16_t symbol = cappedSymbols_[lane];
        const core::DrawLimits& limits = rules_[symbol].limits();
        laneEntries_[symbol].increment = std::uint64_t{1} << (8 * lane);
        auto clearLane = ~(std::uint64_t{0xFF} << (8 * lane));
        reelLanesStart_ = (reelLanesStart_ & clearLane) | laneStart(limits.onReel) << (8 * lane);
        gridLanesStart_ = (gridLanesStart_ & clearLane) | laneStart(limits.inTotal) << (8 * lane);
    }
    laneEntries_[DRAW_AGAIN & LANE_INDEX].increment = ALWAYS_SETTLE;
    laneEntries_[DRAW_ABOVE_TOTAL & LANE_INDEX].increment = ALWAYS_SETTLE;
}

void SpinSimulator::countsFromLanes(const CapLanes& lanes, SpinGrid& grid) const {
    for (std::size_t lane = 0; lane < cappedSymbols_.size(); ++lane) {
        auto count = [&](std::uint64_t word, std::uint64_t start) {
            return static_cast<int>(((word >> (8 * lane)) & 0xFF) - ((start >> (8 * lane)) & 0xFF));
        };
        grid.reelCounts[cappedSymbols_[lane]] = count(lanes.reel, reelLanesStart_);
        grid.gridCounts[cappedSymbols_[lane]] = count(lanes.grid, gridLanesStart_);
    }
}

SpinSimulator::CapLanes SpinSimulator::lanesFromCounts(const SpinGrid& grid) const {
    CapLanes lanes{reelLanesStart_, gridLanesStart_};
    for (std::size_t lane = 0; lane < cappedSymbols_.size(); ++lane) {
        lanes.reel += static_cast<std::uint64_t>(grid.reelCounts[cappedSymbols_[lane]]) << (8 * lane);
        lanes.grid += static_cast<std::uint64_t>(grid.gridCounts[cappedSymbols_[lane]]) << (8 * lane);
    }
    return lanes;
}

void SpinSimulator::buildBandEdges() {
    for (std::size_t edge = 0; edge < WIN_BAND_EDGES.size(); ++edge) {
        bandEdges_[edge] = WIN_BAND_EDGES[edge] * totalBet();
    }
}

SpinGrid SpinSimulator::makeGrid() const {
    SpinGrid grid;
    grid.cells.assign(static_cast<std::size_t>(reels_) * static_cast<std::size_t>(rows_), 0);
    grid.reelCounts.assign(rules_.size(), 0);
    grid.gridCounts.assign(rules_.size(), 0);
    grid.scatterCounts.assign(static_cast<std::size_t>(scatterWords_), 0);
    grid.cellMasks.assign(grid.cells.size(), 0);
    return grid;
}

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
        entry.row.net = nets_[keys_[key].cells.front()];
        bool shared = std::find(sharedNames_.begin(), sharedNames_.end(), key) != sharedNames_.end();
        for (std::uint32_t cell : keys_[key].cells) {
            std::uint64_t times = tally.occurrences[cell];
            if (times == 0) continue;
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
