/*
 * Computes the exact return, hit rate and variance of a spin without playing one. The grid is
 * filled cell by cell, reel after reel, while a map holds each distinguishable state of a
 * half-filled grid with its probability and the moments of the credits paid so far; grids that end
 * up in the same state are merged, which keeps the map far smaller than the number of grids.
 * ExactWalk's build, walk and result must run in that order. For each cell, walk asks outcomesOf
 * for the symbol groups and has stepCell land them on every state, paying lines as they are
 * decided; finish then pays the scatters.
 */
#include "wins/exact_analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/machine_limits.h"
#include "core/slot_types.h"
#include "core/symbol_draw.h"
#include "wins/return_statistics.h"
#include "wins/spin_simulator.h"

namespace wins {
namespace {

using core::text;

// A state's byte for a set whose run on a line can still grow; other values are the length of a run that has
// ended and pays, or 0.
constexpr std::uint8_t RUN_GOES_ON = 0xFF;
// Counts kept in a state's bytes stay below this.
constexpr int MOST_COUNT = 250;

engine::Error error(std::string message) { return engine::Error{std::move(message)}; }

// The probability of a state and the first two moments of the credits its spins have settled.
struct Moments {
    // win and winSquared are already weighted by mass, so they are shares of an expected value and
    // not averages. With mass 0.5 and every spin at 2 credits, win is 1 and winSquared is 2.
    double mass = 0;
    double win = 0;
    double winSquared = 0;

    // Adds `from` times `chance`, each of its spins paid `pay` credits more.
    void add(const Moments& from, double chance, double pay) {
        double movedMass = from.mass * chance;
        double movedWin = from.win * chance;
        mass += movedMass;
        win += movedWin + movedMass * pay;
        // This is (w + pay) squared, written out and weighted by probability. Mass 0.5, win 1 and
        // winSquared 2, moved with chance 0.5 and pay 3, add 1 + 3 + 2.25 = 6.25, which is mass
        // 0.25 times 5 squared.
        winSquared += from.winSquared * chance + 2 * pay * movedWin + movedMass * pay * pay;
    }
};

using States = std::unordered_map<std::string, Moments>;

// A capped symbol whose caps can refuse it on this grid: its copies are counted in the states.
struct TrackedCap {
    int symbol = 0;
    // The limits, or NO_LIMIT where the grid cannot reach them.
    int onReel = core::NO_LIMIT;
    int inTotal = core::NO_LIMIT;
};

// Symbols that do the same to a cell's states, with their summed weight.
struct CellOutcome {
    // The first symbol found with this effect; it stands for the whole group when land looks up
    // matches.
    int symbol = 0;
    double weight = 0;
    // Index into the tracked caps, or -1.
    int tracked = -1;
};

// rows[reel] is the row the line crosses on that reel, and length is the number of reels it spans.
struct PlayedLine {
    std::vector<int> rows;
    int length = 0;
};

struct ScatterSet {
    int set = 0;
    // The length of the set's pay table, not an amount of credits: the highest count that has an
    // entry.
    int pays = 0;
};

// Serves one analysis: build appends to the tables and the sums grow from zero, so a second run
// needs a new object.
class ExactWalk {
public:
    engine::Result<void> build(const core::SlotConfig& config, int betIndex, int linesPlayed);
    engine::Result<void> walk(std::size_t mostStates);
    ExactAnalysis result() const;

private:
    // The credits for exactly this many matches, or 0 when the table has no such entry. With a bet
    // of 2 and pays {0, 0, 5}, 3 matches give 10 and 4 give 0: a longer run does not fall back on
    // a shorter entry. Zero matches are a normal input, as land asks for them when a run breaks on
    // the first reel.
    std::int64_t payOf(int set, int matches) const {
        const std::vector<int>& pays = setPays_[static_cast<std::size_t>(set)];
        if (matches < 1 || static_cast<std::size_t>(matches) > pays.size()) return 0;
        return static_cast<std::int64_t>(bet_) * pays[static_cast<std::size_t>(matches - 1)];
    }
    // Whether a run of `from` to `to` matches pays anything.
    bool canPay(int set, int from, int to) const {
        for (int matches = from; matches <= to; ++matches) {
            if (payOf(set, matches) >= 1) return true;
        }
        return false;
    }
    bool matches(int symbol, int set) const {
        return matchTable_[static_cast<std::size_t>(symbol) * static_cast<std::size_t>(sets_) +
                           static_cast<std::size_t>(set)] != 0;
    }
    std::vector<CellOutcome> outcomesOf(int reel, int row) const;
    std::string startState() const;
    // Moves every state over one cell.
    void stepCell(int reel, int row, const std::vector<CellOutcome>& outcomes);
    // The state after `outcome` lands in the cell; the credits it settles, and the rows it tallies into settled_.
    std::int64_t land(std::string& state, int reel, int row, const CellOutcome& outcome);
    // Pays the line's best set and tallies every paying set, then clears the line.
    std::int64_t settleLine(std::string& state, int line);
    engine::Result<void> finish();
    void tally(int set, int matches) { settled_.emplace_back(set, matches); }

    int reels_ = 0;
    int rows_ = 0;
    // Scatters count in the rows from windowFirst_ up to, but not including, windowEnd_.
    int windowFirst_ = 0;
    int windowEnd_ = 0;
    int bet_ = 0;
    int sets_ = 0;
    int stride_ = 0;
    std::vector<PlayedLine> lines_;
    std::vector<std::vector<int>> setPays_;
    std::vector<std::string> setNames_;
    std::vector<char> matchTable_;
    std::vector<ScatterSet> scatterSets_;
    // Parallel to scatterSets_, with one flag per symbol. Only listed members are set, whereas
    // matchTable_ also lets wilds match.
    std::vector<std::vector<char>> scatterMember_;
    std::vector<core::SymbolDrawRule> rules_;
    std::vector<std::vector<int>> weights_;
    std::vector<TrackedCap> tracked_;
    std::vector<int> trackedOf_;
    // Offsets into a state: lines_ * sets_ run bytes, a count per scatter set, two counts per tracked cap, the won
    // flag.
    std::size_t scatterAt_ = 0;
    std::size_t capsAt_ = 0;
    std::size_t wonAt_ = 0;

    States states_;
    // Scratch space for one landing: stepCell clears it, settleLine fills it through tally, and
    // stepCell then adds it to occurrences_.
    std::vector<std::pair<int, int>> settled_;
    // Expected occurrences per spin of set * stride_ + matches.
    std::vector<double> occurrences_;
    double lossMass_ = 0;
    double meanWin_ = 0;
    double meanSquareWin_ = 0;
    std::size_t largestStates_ = 0;
};

engine::Result<void> ExactWalk::build(const core::SlotConfig& config, int betIndex, int linesPlayed) {
    // The simulator's own checks decide what can be simulated, and so analysed.
    auto simulator = SpinSimulator::create(config, betIndex, linesPlayed);
    if (!simulator) return simulator.error();
    reels_ = config.numberOfReels;
    rows_ = config.reelHeight;
    // A height of 5 and an indent of 1 give the rows 1 to 3. When the indent eats up the grid, as
    // with height 3 and indent 2, both ends become 2 and the window is empty rather than reversed.
    windowFirst_ = std::min(config.reelIndent, rows_);
    windowEnd_ = std::max(windowFirst_, rows_ - config.reelIndent);
    bet_ = simulator.value().betPerLine();
    sets_ = static_cast<int>(config.symbolSets.size());
    // A scatter count can grow to the number of window cells and a per-reel count to the number of
    // rows, and each is kept in one byte of the state.
    if ((windowEnd_ - windowFirst_) * reels_ > MOST_COUNT || rows_ > MOST_COUNT) {
        return error("a grid of " + text(reels_) + " x " + text(rows_) + " is too large to analyse exactly");
    }
    for (int line = 0; line < linesPlayed; ++line) {
        const std::vector<int>& rows = config.lines[static_cast<std::size_t>(line)].positions;
        lines_.push_back({rows, static_cast<int>(rows.size())});
    }
    int longestTable = 0;
    for (int set = 0; set < sets_; ++set) {
        setPays_.push_back(config.setPays[static_cast<std::size_t>(set)].pays);
        longestTable = std::max(longestTable, static_cast<int>(setPays_.back().size()));
        setNames_.push_back(simulator.value().setName(set));
    }
    // The extra one lets a match count serve directly as an index. With 5 reels and tables of at
    // most 3 entries the stride is 6, so set 2 with 3 matches is entry 15.
    stride_ = std::max(reels_, longestTable) + 1;

    std::size_t symbols = config.symbolFrequencies.size();
    matchTable_.assign(symbols * static_cast<std::size_t>(sets_), 0);
    for (int set = 0; set < sets_; ++set) {
        const core::SetsWrapper& members = config.symbolSets[static_cast<std::size_t>(set)];
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            bool member = std::find(members.symbols.begin(), members.symbols.end(), static_cast<int>(symbol)) !=
                          members.symbols.end();
            // A set without members is left out, since otherwise a wild alone could form a run for
            // it.
            bool wild = !members.symbols.empty() && members.allowWilds &&
                        core::symbolProperties(config, static_cast<int>(symbol)).isWild;
            matchTable_[symbol * static_cast<std::size_t>(sets_) + static_cast<std::size_t>(set)] = member || wild;
        }
        if (members.typeofSet == core::SetsType::scatter) {
            scatterSets_.push_back({set, static_cast<int>(setPays_[static_cast<std::size_t>(set)].size())});
            std::vector<char> member(symbols, 0);
            for (int symbol : members.symbols) {
                if (symbol >= 0 && static_cast<std::size_t>(symbol) < symbols) {
                    member[static_cast<std::size_t>(symbol)] = 1;
                }
            }
            scatterMember_.push_back(std::move(member));
        }
    }

    trackedOf_.assign(symbols, -1);
    for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
        const core::SymbolDrawRule& rule =
            rules_.emplace_back(core::symbolProperties(config, static_cast<int>(symbol)));
        if (!rule.entersByDraw() || !rule.capped()) continue;
        TrackedCap cap{static_cast<int>(symbol), core::NO_LIMIT, core::NO_LIMIT};
        // A limit is worth tracking only if the grid can hit it. With 5 reels of 3 rows and at
        // most 1 copy per reel, no more than 5 copies can land, so a total limit of 4 is tracked
        // and one of 5 is not. Every counter that is left out means fewer states.
        if (rule.limits().onReel < rows_) cap.onReel = rule.limits().onReel;
        int reachable = reels_ * std::min(rule.limits().onReel, rows_);
        if (rule.limits().inTotal < reachable) cap.inTotal = rule.limits().inTotal;
        if (cap.onReel == core::NO_LIMIT && cap.inTotal == core::NO_LIMIT) continue;
        trackedOf_[symbol] = static_cast<int>(tracked_.size());
        tracked_.push_back(cap);
    }
    for (int reel = 0; reel < reels_; ++reel) {
        std::vector<int>& weights = weights_.emplace_back(symbols, 0);
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            // A symbol without a weight on this reel gets 0, which makes outcomesOf pass over it.
            weights[symbol] = core::drawWeight(config, static_cast<int>(symbol), reel).value_or(0);
        }
    }
    // The state's sections follow one another. Two lines, three sets, one scatter set and one
    // tracked cap put the scatter count at 6, the cap's two counts at 7 and 8, and the won flag at
    // 9.
    scatterAt_ = lines_.size() * static_cast<std::size_t>(sets_);
    capsAt_ = scatterAt_ + scatterSets_.size();
    wonAt_ = capsAt_ + 2 * tracked_.size();
    occurrences_.assign(static_cast<std::size_t>(sets_) * static_cast<std::size_t>(stride_), 0);
    return {};
}

std::string ExactWalk::startState() const {
    std::string state(wonAt_ + 1, '\0');
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        for (int set = 0; set < sets_; ++set) {
            // A run that cannot pay at any length starts as ended, so it does not split states
            // later on.
            bool open = canPay(set, 1, lines_[line].length);
            state[line * static_cast<std::size_t>(sets_) + static_cast<std::size_t>(set)] =
                static_cast<char>(open ? RUN_GOES_ON : 0);
        }
    }
    return state;
}

// Symbols that touch no line through the cell, no scatter count and no cap do the same, and are merged.
std::vector<CellOutcome> ExactWalk::outcomesOf(int reel, int row) const {
    bool onLine = std::any_of(lines_.begin(), lines_.end(), [&](const PlayedLine& line) {
        return reel < line.length && line.rows[static_cast<std::size_t>(reel)] == row;
    });
    bool inWindow = row >= windowFirst_ && row < windowEnd_;
    std::map<std::vector<int>, std::size_t> byEffect;
    std::vector<CellOutcome> outcomes;
    for (std::size_t symbol = 0; symbol < rules_.size(); ++symbol) {
        int weight = weights_[static_cast<std::size_t>(reel)][symbol];
        if (weight <= 0 || !rules_[symbol].entersByDraw()) continue;
        // A tracked symbol gets a key of its own because it moves its own counters; the others
        // share -1. In a cell that lies on no line and outside the window nothing is added to the
        // key, so all untracked symbols fold into one outcome.
        std::vector<int> effect{trackedOf_[symbol] < 0 ? -1 : static_cast<int>(symbol)};
        if (onLine) {
            for (int set = 0; set < sets_; ++set) effect.push_back(matches(static_cast<int>(symbol), set));
        }
        if (inWindow) {
            for (const std::vector<char>& member : scatterMember_) effect.push_back(member[symbol]);
        }
        auto [found, added] = byEffect.try_emplace(effect, outcomes.size());
        if (added) outcomes.push_back({static_cast<int>(symbol), 0, trackedOf_[symbol]});
        outcomes[found->second].weight += weight;
    }
    return outcomes;
}

engine::Result<void> ExactWalk::walk(std::size_t mostStates) {
    states_.clear();
    // The empty grid is the one starting state, with probability 1 and nothing paid.
    states_[startState()] = {1, 0, 0};
    for (int reel = 0; reel < reels_; ++reel) {
        for (int row = 0; row < rows_; ++row) {
            // The order matters: a line's run grows from the first reel on, and the per-reel cap
            // counts are cleared at a reel's last row, so a reel must be complete before the next
            // begins.
            stepCell(reel, row, outcomesOf(reel, row));
            largestStates_ = std::max(largestStates_, states_.size());
            if (states_.size() > mostStates) {
                return error("the exact analysis needs more than " + text(static_cast<long long>(mostStates)) +
                             " states by reel " + text(reel + 1) + ", row " + text(row) +
                             "; estimate this machine with `sandcove simulate` instead");
            }
        }
    }
    return finish();
}

void ExactWalk::stepCell(int reel, int row, const std::vector<CellOutcome>& outcomes) {
    States next;
    next.reserve(states_.size() * 2);
    double freeWeight = 0;
    // Untracked outcomes are allowed in every state, so their weight is summed once, outside the
    // loop over the states.
    for (const CellOutcome& outcome : outcomes) freeWeight += outcome.tracked < 0 ? outcome.weight : 0;
    for (const auto& entry : states_) {
        // Named apart rather than bound: clang 14 lambdas cannot capture structured bindings.
        const auto& state = entry.first;
        const auto& moments = entry.second;
        auto allowed = [&](const CellOutcome& outcome) {
            if (outcome.tracked < 0) return true;
            const TrackedCap& cap = tracked_[static_cast<std::size_t>(outcome.tracked)];
            std::size_t at = capsAt_ + 2 * static_cast<std::size_t>(outcome.tracked);
            return static_cast<std::uint8_t>(state[at]) < cap.onReel &&
                   static_cast<std::uint8_t>(state[at + 1]) < cap.inTotal;
        };
        // A symbol at its cap drops out, and the rest share the whole probability. With a free
        // weight of 6 and a capped symbol of weight 2, the chances are 6/8 and 2/8 while the cap
        // has room, and 6/6 once it is reached. An outcome that gets to the division has its own
        // positive weight in accepted, so the divisor is not zero.
        double accepted = freeWeight;
        for (const CellOutcome& outcome : outcomes) {
            if (outcome.tracked >= 0 && allowed(outcome)) accepted += outcome.weight;
        }
        for (const CellOutcome& outcome : outcomes) {
            if (!allowed(outcome)) continue;
            double chance = outcome.weight / accepted;
            std::string landed = state;
            settled_.clear();
            std::int64_t pay = land(landed, reel, row, outcome);
            double mass = moments.mass * chance;
            for (auto [set, matches] : settled_) {
                occurrences_[static_cast<std::size_t>(set * stride_ + matches)] += mass;
            }
            // Here states merge: landings that leave identical bytes add up in one entry, even if
            // they were paid differently on the way.
            next[std::move(landed)].add(moments, chance, static_cast<double>(pay));
        }
    }
    states_ = std::move(next);
}

std::int64_t ExactWalk::land(std::string& state, int reel, int row, const CellOutcome& outcome) {
    if (outcome.tracked >= 0) {
        std::size_t at = capsAt_ + 2 * static_cast<std::size_t>(outcome.tracked);
        const TrackedCap& cap = tracked_[static_cast<std::size_t>(outcome.tracked)];
        // A count whose limit cannot be reached stays 0, so that it does not keep otherwise equal
        // states apart.
        if (cap.onReel != core::NO_LIMIT) ++state[at];
        if (cap.inTotal != core::NO_LIMIT) ++state[at + 1];
    }
    std::int64_t paid = 0;
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        const PlayedLine& played = lines_[line];
        if (reel >= played.length || played.rows[static_cast<std::size_t>(reel)] != row) continue;
        std::size_t base = line * static_cast<std::size_t>(sets_);
        bool goesOn = false;
        bool pays = false;
        for (int set = 0; set < sets_; ++set) {
            auto& run = reinterpret_cast<std::uint8_t&>(state[base + static_cast<std::size_t>(set)]);
            // A run still open at this reel has matched on all earlier ones, so reel is also its
            // length so far. With pays {0, 0, 5} a mismatch on reel 2 ends it at 0, and one on
            // reel 3 ends it at 3, which pays. A fourth match on a longer line closes it at 0 at
            // once, since no length from 4 on pays.
            if (run == RUN_GOES_ON) {
                if (!matches(outcome.symbol, set)) {
                    run = static_cast<std::uint8_t>(payOf(set, reel) >= 1 ? reel : 0);
                } else if (reel + 1 == played.length) {
                    run = static_cast<std::uint8_t>(payOf(set, reel + 1) >= 1 ? reel + 1 : 0);
                } else if (!canPay(set, reel + 1, played.length)) {
                    run = 0;
                }
            }
            goesOn = goesOn || run == RUN_GOES_ON;
            pays = pays || (run != 0 && run != RUN_GOES_ON);
        }
        // The line waits until none of its runs is open, because the choice between the sets needs
        // their final lengths. Settling zeroes the run bytes, so later reels find nothing to pay
        // and the line is paid once.
        if (!goesOn && pays) paid += settleLine(state, static_cast<int>(line));
    }
    if (row >= windowFirst_ && row < windowEnd_) {
        for (std::size_t scatter = 0; scatter < scatterSets_.size(); ++scatter) {
            if (scatterMember_[scatter][static_cast<std::size_t>(outcome.symbol)] == 0) continue;
            auto& count = reinterpret_cast<std::uint8_t&>(state[scatterAt_ + scatter]);
            // One beyond the pay table is all the end needs to know.
            if (count <= scatterSets_[scatter].pays) ++count;
        }
    }
    if (row + 1 == rows_) {
        // The per-reel counts start afresh on the next reel, while the count for the whole grid,
        // one byte further on, is kept.
        for (std::size_t cap = 0; cap < tracked_.size(); ++cap) state[capsAt_ + 2 * cap] = 0;
    }
    // Merged states no longer show what single spins were paid, so this flag is what keeps losing
    // spins apart from winning ones until finish.
    if (paid > 0) state[wonAt_] = 1;
    return paid;
}

// The simulator's choice rule over the sets in list order: a run at least as long as the chosen one and a strictly
// higher pay; every set that pays is tallied.
std::int64_t ExactWalk::settleLine(std::string& state, int line) {
    std::size_t base = static_cast<std::size_t>(line) * static_cast<std::size_t>(sets_);
    std::int64_t bestPay = 0;
    int bestMatches = 0;
    for (int set = 0; set < sets_; ++set) {
        auto& run = reinterpret_cast<std::uint8_t&>(state[base + static_cast<std::size_t>(set)]);
        if (run == 0) continue;
        std::int64_t pay = payOf(set, run);
        // List order counts. A run of 4 paying 10 followed by a run of 3 paying 50 keeps the 10,
        // as the second is shorter; in the reverse order the 50 stays, as the later 10 is not a
        // higher pay.
        if (run >= bestMatches && pay > bestPay) {
            bestPay = pay;
            bestMatches = run;
        }
        tally(set, run);
        run = 0;
    }
    return bestPay;
}

engine::Result<void> ExactWalk::finish() {
    for (const auto& [state, moments] : states_) {
        std::int64_t paid = 0;
        for (std::size_t scatter = 0; scatter < scatterSets_.size(); ++scatter) {
            int count = static_cast<std::uint8_t>(state[scatterAt_ + scatter]);
            const ScatterSet& set = scatterSets_[scatter];
            // A count beyond the table ends the whole analysis with an error, even if the state
            // holding it is very unlikely.
            if (count > set.pays) {
                return error(std::string(core::SlotErrors::CLAMP_SCATTER) + " (the scatter set " +
                             setNames_[static_cast<std::size_t>(set.set)] + " can count more symbols than its " +
                             text(set.pays) + " pays; the simulator stops there)");
            }
            std::int64_t pay = payOf(set.set, count);
            if (pay < 1) continue;
            // Scatter pays add up over the sets, unlike a line, which pays its best set alone.
            paid += pay;
            occurrences_[static_cast<std::size_t>(set.set * stride_ + count)] += moments.mass;
        }
        auto pay = static_cast<double>(paid);
        // The same sums as Moments::add with a chance of 1: the scatter pay is put on top of what
        // the lines have paid.
        meanWin_ += moments.win + moments.mass * pay;
        meanSquareWin_ += moments.winSquared + 2 * pay * moments.win + moments.mass * pay * pay;
        if (paid == 0 && state[wonAt_] == 0) lossMass_ += moments.mass;
    }
    return {};
}

ExactAnalysis ExactWalk::result() const {
    ExactAnalysis out;
    out.betPerLine = bet_;
    out.linesPlayed = static_cast<int>(lines_.size());
    out.totalBetPerSpin = static_cast<std::int64_t>(bet_) * out.linesPlayed;
    out.meanWin = meanWin_;
    out.meanSquareWin = meanSquareWin_;
    out.hitProbability = 1 - lossMass_;
    auto bet = static_cast<double>(out.totalBetPerSpin);
    // With a total bet of zero, the two figures measured against the bet keep their defaults
    // instead of being divided by zero.
    if (bet > 0) {
        out.returnPercent = 100 * meanWin_ / bet;
        // Rounding can push the difference slightly below zero when the win hardly varies, and the
        // square root would then be NaN.
        out.spinStandardDeviation = std::sqrt(std::max(meanSquareWin_ - meanWin_ * meanWin_, 0.0)) / bet;
    }
    out.hitFrequencyPercent = 100 * out.hitProbability;
    out.largestStateCount = largestStates_;

    // Rows keyed as the simulator keys them: sets that share a name and a match count add up.
    double lines = std::max(1, out.linesPlayed);
    std::map<std::pair<std::string, int>, std::size_t> keyed;
    for (int set = 0; set < sets_; ++set) {
        for (int matches = 1; matches < stride_; ++matches) {
            double times = occurrences_[static_cast<std::size_t>(set * stride_ + matches)];
            if (times <= 0) continue;
            std::int64_t pay = payOf(set, matches);
            auto [found, added] =
                keyed.try_emplace({setNames_[static_cast<std::size_t>(set)], matches}, out.rows.size());
            if (added) {
                // The net is counted in line bets, less the one staked: a pay of 10 at a bet of 2
                // gives 4. The bet cannot be zero here, because only matches that pay at least 1
                // credit have been tallied.
                out.rows.push_back(
                    {setNames_[static_cast<std::size_t>(set)], matches, static_cast<int>(pay / bet_ - 1), 0, 0});
            }
            out.rows[found->second].probability += times / lines;
            out.rows[found->second].winPerSpin += times * static_cast<double>(pay);
        }
    }
    // The loss row loses the one line bet, hence the net of -1. Its probability is divided by the
    // number of lines like those of the other rows, so that the sums below weigh them alike.
    if (lossMass_ > 0) out.rows.push_back({"Loss", 0, -1, lossMass_ / lines, 0});
    // Rows that win equally much keep the order in which they were added.
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const ExactRow& a, const ExactRow& b) { return a.winPerSpin > b.winPerSpin; });
    // The mean must be complete before the next loop, which measures each row's distance from it.
    for (const ExactRow& row : out.rows) out.netPayPerLine += row.probability * row.net;
    for (const ExactRow& row : out.rows) {
        double apart = row.net - out.netPayPerLine;
        out.variance += row.probability * apart * apart;
    }
    out.standardDeviation = std::sqrt(out.variance);
    out.volitility = out.standardDeviation * VOLATILITY_FACTOR;
    return out;
}

}  // namespace

// Each stage runs only if the one before it succeeded, so result reads finished sums; an error
// from build or walk is passed on as it is.
engine::Result<ExactAnalysis> analyseExactly(const core::SlotConfig& config, int betIndex, int linesPlayed,
                                             std::size_t mostStates) {
    ExactWalk walk;
    if (engine::Result<void> built = walk.build(config, betIndex, linesPlayed); !built) return built.error();
    if (engine::Result<void> walked = walk.walk(mostStates); !walked) return walked.error();
    return walk.result();
}

}  // namespace wins
