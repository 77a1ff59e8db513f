#include "returns/exact/exact_analysis.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/machine_limits.h"
#include "core/slot_types.h"
#include "engine/base/cores.h"
#include "returns/exact/exact_columns.h"
#include "returns/exact/exact_machine.h"
#include "returns/exact/exact_memory.h"
#include "returns/exact/exact_states.h"
#include "returns/simulator/return_statistics.h"

namespace wins {
namespace {

using core::text;

engine::Error error(std::string message) { return engine::Error{std::move(message)}; }

std::uint8_t byteAt(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

std::uint16_t idAt(std::string_view state, std::size_t at) {
    return static_cast<std::uint16_t>(byteAt(state, at) | (byteAt(state, at + 1) << 8));
}

void putId(std::string& state, std::size_t at, std::uint16_t id) {
    state[at] = static_cast<char>(id & 0xFF);
    state[at + 1] = static_cast<char>(id >> 8);
}

void appendId(std::string& state, std::uint16_t id) {
    state.append(2, '\0');
    putId(state, state.size() - 2, id);
}

// The probability of a state and the first two moments of the credits its spins have settled.
struct Moments {
    double mass = 0;
    double win = 0;
    double winSquared = 0;

    // Adds `from` times `chance`, each of its spins paid `pay` credits more.
    void add(const Moments& from, double chance, double pay) {
        double movedMass = from.mass * chance;
        double movedWin = from.win * chance;
        mass += movedMass;
        win += movedWin + movedMass * pay;
        winSquared += from.winSquared * chance + 2 * pay * movedWin + movedMass * pay * pay;
    }
};

using States = ExactStates<Moments>;
using HopeStates = ExactStates<double>;

// The most threads the walks take.
constexpr unsigned MOST_THREADS = 8;
// The no-win states are kept in this many buckets whatever the threads, and the buckets' states are joined in a fixed
// order: the sums, and so the figures, come out the same on any number of threads.
constexpr int NO_WIN_SLICE_BITS = 6;
constexpr std::size_t NO_WIN_SLICES = std::size_t{1} << NO_WIN_SLICE_BITS;

// The no-win bucket of a state: the high bits of its hash, as the tables take their slots from the low ones.
std::size_t noWinSliceOf(std::uint64_t hash) { return static_cast<std::size_t>(hash >> (64 - NO_WIN_SLICE_BITS)); }

// work(index) for every index below count, the indices taken in turn by up to MOST_THREADS threads; work(index,
// worker) when it takes the worker's number too (below MOST_THREADS, one thread's own).
// The threads onThreads takes for `count` indices.
std::size_t threadsFor(std::size_t count) {
    return std::min<std::size_t>(count, std::min(static_cast<unsigned>(engine::usableCores()), MOST_THREADS));
}

template <typename Work>
void onThreads(std::size_t count, const Work& work) {
    std::size_t threads = threadsFor(count);
    std::atomic<std::size_t> taken{0};
    auto worker = [&](std::size_t number) {
        for (std::size_t index = taken++; index < count; index = taken++) {
            if constexpr (std::is_invocable_v<const Work&, std::size_t, std::size_t>) {
                work(index, number);
            } else {
                work(index);
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t helper = 1; helper < threads; ++helper) helpers.emplace_back(worker, helper);
    worker(0);
    for (std::thread& helper : helpers) helper.join();
}

// The no-win states as the tables keep them: the total caps' copies and the scatter counts (`head` bytes), then each
// line's hopes in half a byte, a byte or two bytes, the least that holds every line's. The walk reads and writes the
// wide form, two bytes a line, and a state's hash is that of its wide form whatever the width, so that the states
// fall in the same buckets, and their sums in the same order, either way.
class HopeKeys {
public:
    HopeKeys(std::size_t head, std::size_t lines, std::size_t mostHopes)
        : head_(head), lines_(lines), bits_(bitsFor(mostHopes)) {}

    std::size_t length() const { return head_ + (lines_ * bits_ + 7) / 8; }
    // The stored form of a wide state, written into `out`.
    void stored(std::string_view wide, std::string& out) const {
        out.assign(wide.substr(0, head_));
        if (bits_ == 16) {
            out.append(wide.substr(head_));
            return;
        }
        out.resize(length(), '\0');
        for (std::size_t line = 0; line < lines_; ++line) {
            auto hope = static_cast<std::uint8_t>(wide[head_ + 2 * line]);
            if (bits_ == 8) {
                out[head_ + line] = static_cast<char>(hope);
            } else {
                out[head_ + line / 2] = static_cast<char>(byteAt(out, head_ + line / 2) | hope << (4 * (line % 2)));
            }
        }
    }
    // The wide form of a stored state, written into `out` when it differs.
    std::string_view wide(std::string_view stored, std::string& out) const {
        if (bits_ == 16) return stored;
        out.assign(stored.substr(0, head_));
        for (std::size_t line = 0; line < lines_; ++line) {
            std::uint8_t hope = bits_ == 8 ? byteAt(stored, head_ + line)
                                           : (byteAt(stored, head_ + line / 2) >> (4 * (line % 2))) & 0x0F;
            out.push_back(static_cast<char>(hope));
            out.push_back('\0');
        }
        return out;
    }

private:
    static std::size_t bitsFor(std::size_t mostHopes) {
        if (mostHopes <= 0x10) return 4;
        return mostHopes <= 0x100 ? 8 : 16;
    }

    std::size_t head_;
    std::size_t lines_;
    std::size_t bits_;
};

// What one line's walk gives: E[P], E[P^2], E[P S] and the expected occurrences of its rows.
struct LineFigures {
    double mean = 0;
    double square = 0;
    double timesScatter = 0;
    std::vector<double> occurrences;
};

// A column's outcomes as a tree over the rows the lines pass, so that the walk of the spins that win nothing
// leaves a branch as soon as a cell makes a line pay.
struct OutcomeTree {
    struct Node {
        std::uint8_t cell = 0;
        std::size_t depth = 0;
        std::size_t firstChild = 0;
        std::size_t children = 0;
        // The outcomes below the node.
        std::size_t first = 0;
        std::size_t end = 0;
    };
    std::vector<ColumnOutcome> outcomes;
    std::vector<Node> nodes;
    // The scatter and total additions that occur, and per outcome the index of its own.
    std::vector<const ColumnOutcome*> additions;
    std::vector<std::size_t> additionOf;

    OutcomeTree(std::vector<ColumnOutcome> seen, std::size_t depths) : outcomes(std::move(seen)) {
        std::sort(outcomes.begin(), outcomes.end(),
                  [](const ColumnOutcome& a, const ColumnOutcome& b) { return a.cells < b.cells; });
        std::map<std::string, std::size_t> known;
        for (const ColumnOutcome& outcome : outcomes) {
            auto [found, added] = known.try_emplace(outcome.scatterAdded + outcome.totalAdded, additions.size());
            if (added) additions.push_back(&outcome);
            additionOf.push_back(found->second);
        }
        nodes.push_back({0, 0, 0, 0, 0, outcomes.size()});
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            Node node = nodes[index];
            if (node.depth == depths) continue;
            std::size_t firstChild = nodes.size();
            for (std::size_t from = node.first; from < node.end;) {
                auto cell = static_cast<std::uint8_t>(outcomes[from].cells[node.depth]);
                std::size_t to = from;
                while (to < node.end && static_cast<std::uint8_t>(outcomes[to].cells[node.depth]) == cell) ++to;
                nodes.push_back({cell, node.depth + 1, 0, 0, from, to});
                from = to;
            }
            nodes[index].firstChild = firstChild;
            nodes[index].children = nodes.size() - firstChild;
        }
    }
};

// What a reel does to one no-win state: the rows whose lines may still pay, on each the label of every match class
// (classes with the same effect on the row's lines share one), and per label the lines' next states (WON among them
// when the label makes a line pay).
struct HopeRows {
    std::string rows;
    // Per open row, the label of every match class.
    std::string labels;
    // Per open row, where its labels start in `wins` and its effects in `effects`.
    std::vector<std::size_t> firstLabel;
    std::vector<std::size_t> firstEffect;
    // Per label of each open row: 1 when it makes a line pay, and the next state of each line through the row.
    std::string wins;
    std::vector<std::uint16_t> effects;

    void clear() {
        rows.clear();
        labels.clear();
        firstLabel.clear();
        firstEffect.clear();
        wins.clear();
        effects.clear();
    }
    std::size_t labelCount(std::size_t depth) const {
        return (depth + 1 < firstLabel.size() ? firstLabel[depth + 1] : wins.size()) - firstLabel[depth];
    }
    std::uint8_t labelOf(std::size_t depth, std::size_t cell, std::size_t classes) const {
        return static_cast<std::uint8_t>(labels[depth * classes + cell]);
    }
    bool labelWins(std::size_t depth, std::size_t label) const { return wins[firstLabel[depth] + label] != 0; }
    const std::uint16_t* effectOf(std::size_t depth, std::size_t label, std::size_t lines) const {
        return effects.data() + firstEffect[depth] + label * lines;
    }
};

// The ways through a column's open rows by label, each with its chance per scatter and total addition of the tree,
// kept flat and without spare room: path p's labels are labels[p * depths ...], its additions (the index into the
// tree's additions and the chance) those from additionsEnd[p - 1] (0 for the first) to additionsEnd[p].
struct LabelPaths {
    const OutcomeTree* tree = nullptr;
    std::size_t depths = 0;
    std::string labels;
    std::vector<std::uint32_t> additionsEnd;
    std::vector<std::uint32_t> additionIndex;
    std::vector<double> additionChance;

    std::size_t size() const { return additionsEnd.size(); }
    std::uint8_t label(std::size_t path, std::size_t depth) const { return byteAt(labels, path * depths + depth); }
    std::size_t firstAddition(std::size_t path) const { return path == 0 ? 0 : additionsEnd[path - 1]; }
    std::size_t bytes() const {
        return labels.capacity() + (additionsEnd.capacity() + additionIndex.capacity()) * sizeof(std::uint32_t) +
               additionChance.capacity() * sizeof(double);
    }
    void shrink() {
        labels.shrink_to_fit();
        additionsEnd.shrink_to_fit();
        additionIndex.shrink_to_fit();
        additionChance.shrink_to_fit();
    }
};

// The figures are sums over walks of the grid reel by reel, each with a state that holds only what it follows:
//   scatter  the scatter counts: their rows, and the moments of the scatter pay S;
//   line     one line's runs and the scatter counts: the line's rows, E[P], E[P^2] and E[P S];
//   pair     two lines' runs: E[P_a P_b];
//   no win   every line's sets that may still pay and the scatter counts, dropping every spin that is sure to win:
//            the chance of a spin without a win.
// Each also carries the copies of the total-capped symbols, which shape the columns after it. The win is the sum of
// the line pays and S, so its mean and its mean square follow from these terms.
class ExactWalks {
public:
    ExactWalks(const ExactMachine& machine, std::size_t mostStates, ExactMemory& memory)
        // The hopes' width is known once the lines' hopes are made, below.
        : machine_(machine), memory_(memory), columns_(machine, memory), mostStates_(mostStates), hopeKeys_(0, 0, 0) {
        occurrences_.assign(static_cast<std::size_t>(machine.sets()) * static_cast<std::size_t>(machine.stride()), 0);
        linesThrough_.resize(static_cast<std::size_t>(machine.reels() * machine.rows()));
        for (std::size_t line = 0; line < machine.lines().size(); ++line) {
            const ExactLine& played = machine.lines()[line];
            runs_.try_emplace(played.length, machine, played.length);
            hopes_.try_emplace(played.length, machine, played.length);
            for (int reel = 0; reel < played.length; ++reel) {
                int row = played.rows[static_cast<std::size_t>(reel)];
                linesThrough_[static_cast<std::size_t>(reel * machine.rows() + row)].push_back(static_cast<int>(line));
            }
        }
        std::size_t mostHopes = 0;
        for (const auto& [length, hopes] : hopes_) mostHopes = std::max(mostHopes, hopes.states());
        hopeKeys_ = HopeKeys(totals() + scatters(), machine.lines().size(), mostHopes);
    }

    engine::Result<void> run();
    ExactAnalysis result() const;
    // The chance that the window holds `count` symbols of the scatter set `set`.
    double scatterCountChance(int set, int count) const;

private:
    std::size_t totals() const { return machine_.totalCaps().size(); }
    std::size_t scatters() const { return machine_.scatterSets().size(); }
    const LineRuns& runsOf(int line) const;
    const LineHopes& hopesOf(int line) const;
    // The row of each line on the reel, OFF_LINE where it has ended.
    std::string rowsOf(int reel, const std::vector<int>& lines) const;
    // An error when the states after `reel` are too many or the memory is exceeded.
    engine::Result<void> checkSize(std::size_t states, int reel);
    engine::Result<void> memoryExceeded(int reel) const;
    // Refuses, before any walk, a machine whose columns alone would take more than the memory may hold.
    engine::Result<void> estimateColumns();
    // At most how many counts of the total-capped symbols the states can carry into `reel`.
    double totalsReaching(int reel) const;
    // The scatter pay of the counts from `at` in a state.
    std::int64_t scatterPay(std::string_view state, std::size_t at) const;

    // Tallies the lines' rows into `tallies` when it is given.
    engine::Result<States> payWalk(const std::vector<int>& lines, bool scatter, std::vector<double>* tallies);
    engine::Result<void> walkScatter();
    engine::Result<LineFigures> walkLine(int line);
    // Twice E[P_first P_second].
    engine::Result<double> walkPair(int first, int second);
    engine::Result<void> walkPays();
    engine::Result<void> walkNoWin();
    void hopeRowsOf(int reel, std::string_view state, const std::vector<const LineHopes*>& hopes, HopeRows& out) const;
    void moveHopes(int reel, std::string_view state, double mass, const std::vector<const LineHopes*>& hopes,
                   std::size_t worker, std::vector<HopeStates>& next);
    const OutcomeTree& treeOf(int reel, const std::string& totalsNow, const std::string& rows);
    // `worker` is the calling thread's number from onThreads: each keeps a small cache of the paths it has met, so
    // that it looks the shared table up, under its lock, mostly for paths new to it.
    const LabelPaths& labelPathsOf(int reel, const std::string& totalsNow, const HopeRows& open, std::size_t worker);
    // Lets go of the label paths and trees of the reel walked last: their keys hold the reel.
    void forgetLabelPaths();
    const std::vector<int>& linesThrough(int reel, int row) const;
    // Whether a scatter count (of `counts`, one per scatter set) makes the spin win however the grid goes on (or goes
    // beyond its pay table).
    bool sureScatterWin(std::string_view counts) const;

    const ExactMachine& machine_;
    ExactMemory& memory_;
    ExactColumns columns_;
    std::size_t mostStates_;
    HopeKeys hopeKeys_;
    std::map<int, LineRuns> runs_;
    std::map<int, LineHopes> hopes_;
    std::unordered_map<std::string, OutcomeTree> trees_;
    std::size_t treeBytes_ = 0;
    // Per cell (reel * rows + row), the played lines through it.
    std::vector<std::vector<int>> linesThrough_;
    // Expected occurrences per spin of set * stride + matches.
    std::vector<double> occurrences_;
    // Per scatter set, in the order of scatterSets(), the chance of each count up to its pay table's length.
    std::vector<std::vector<double>> scatterCountChances_;
    double meanWin_ = 0;
    double meanSquareWin_ = 0;
    double lossMass_ = 0;
    std::atomic<std::size_t> largestStates_{0};
    // On a cache line apart from the fields the walks read as they go, as each lookup writes the lock.
    alignas(CACHE_LINE) std::shared_mutex treesMade_;
    // The label paths made, in shards by the hash of their key, each under a lock of its own: threads that look
    // paths up or make them at once seldom wait for each other. Each shard on cache lines of its own, so that taking
    // one shard's lock does not take its neighbours' lines from the other threads' caches.
    struct alignas(CACHE_LINE) PathShard {
        std::shared_mutex made;
        std::unordered_map<std::string, LabelPaths> paths;
        std::size_t bytes = 0;
    };
    static constexpr std::size_t PATH_SHARDS = 256;
    alignas(CACHE_LINE) std::array<PathShard, PATH_SHARDS> pathShards_;
    // Per worker, the paths met last in each of PATHS_MET places by the hash of their key.
    struct MetPaths {
        std::uint64_t hash = 0;
        const std::string* key = nullptr;
        const LabelPaths* paths = nullptr;
    };
    static constexpr std::size_t PATHS_MET = 4096;
    std::vector<MetPaths> pathsMet_ = std::vector<MetPaths>(MOST_THREADS * PATHS_MET);
};

const LineRuns& ExactWalks::runsOf(int line) const {
    return runs_.at(machine_.lines()[static_cast<std::size_t>(line)].length);
}

const LineHopes& ExactWalks::hopesOf(int line) const {
    return hopes_.at(machine_.lines()[static_cast<std::size_t>(line)].length);
}

std::string ExactWalks::rowsOf(int reel, const std::vector<int>& lines) const {
    std::string rows;
    for (int line : lines) {
        const ExactLine& played = machine_.lines()[static_cast<std::size_t>(line)];
        bool passes = reel < played.length;
        rows.push_back(static_cast<char>(passes ? played.rows[static_cast<std::size_t>(reel)] : OFF_LINE));
    }
    return rows;
}

engine::Result<void> ExactWalks::checkSize(std::size_t states, int reel) {
    std::size_t largest = largestStates_.load();
    while (states > largest && !largestStates_.compare_exchange_weak(largest, states)) {
    }
    if (memory_.exceeded()) return memoryExceeded(reel);
    if (engine::Result<void> ways = columns_.checkWays(); !ways) return ways;
    if (states <= mostStates_) return {};
    return error("the exact analysis needs more than " + text(static_cast<long long>(mostStates_)) +
                 " states after reel " + text(reel + 1) + "; estimate this machine with `sandcove simulate` instead");
}

engine::Result<void> ExactWalks::memoryExceeded(int reel) const {
    return error("the exact analysis needs more than the " + bytesText(static_cast<double>(memory_.budget())) +
                 " of memory it may take, on reel " + text(reel + 1) +
                 "; estimate this machine with `sandcove simulate` instead");
}

double ExactWalks::totalsReaching(int reel) const {
    // Counts by their sum: the reels before hold at most reel * rows copies. A cap's count is 0, or as many copies as
    // it can hold by now while the reels to come could still reach its limit (addTotals forgets the others).
    auto most = static_cast<std::size_t>(reel * machine_.rows());
    std::vector<double> ways(most + 1, 0.0);
    ways[0] = 1;
    for (const ExactTotalCap& cap : machine_.totalCaps()) {
        int later = (machine_.reels() - reel) * cap.perReel;
        int lowest = std::max(1, cap.limit - later + 1);
        int highest = std::min(cap.limit, reel * cap.perReel);
        std::vector<double> with = ways;
        for (int count = lowest; count <= highest; ++count) {
            for (std::size_t sum = static_cast<std::size_t>(count); sum <= most; ++sum) {
                with[sum] += ways[sum - static_cast<std::size_t>(count)];
            }
        }
        ways = std::move(with);
    }
    double reaching = 0;
    for (double count : ways) reaching += count;
    // Each state carries one count, and a walk holds at most mostStates_ of them.
    return std::min(reaching, static_cast<double>(mostStates_));
}

// Every count of the capped symbols a state carries into a reel has the reel's column made for it; the column after
// no copies at all holds the most outcomes, as every symbol may be drawn there.
engine::Result<void> ExactWalks::estimateColumns() {
    std::string none(totals(), '\0');
    double needed = 0;
    for (int reel = 0; reel < machine_.reels(); ++reel) {
        const std::vector<ColumnOutcome>& column = columns_.column(reel, none);
        if (engine::Result<void> ways = columns_.checkWays(); !ways) return ways;
        if (memory_.exceeded()) return memoryExceeded(reel);
        double kinds = totalsReaching(reel);
        needed += kinds * static_cast<double>(outcomeBytes(column));
        if (needed <= static_cast<double>(memory_.budget())) continue;
        return error("the exact analysis would need about " + bytesText(needed) + " of memory, more than the " +
                     bytesText(static_cast<double>(memory_.budget())) + " it may take: the columns of reel " +
                     text(reel + 1) + " come in " +
                     (kinds >= 1e15 ? std::string("very many") : text(static_cast<long long>(kinds))) +
                     " kinds, one for each count of the capped symbols before it; estimate this machine with "
                     "`sandcove simulate` instead");
    }
    return {};
}

std::int64_t ExactWalks::scatterPay(std::string_view state, std::size_t at) const {
    std::int64_t paid = 0;
    for (std::size_t scatter = 0; scatter < scatters(); ++scatter) {
        paid += machine_.payOf(machine_.scatterSets()[scatter].set, byteAt(state, at + scatter));
    }
    return paid;
}

// State: the total caps' copies, the scatter counts when followed, then each line's run state in two bytes.
engine::Result<States> ExactWalks::payWalk(const std::vector<int>& lines, bool scatter, std::vector<double>* tallies) {
    std::size_t linesAt = totals() + (scatter ? scatters() : 0);
    std::string start(linesAt, '\0');
    std::vector<const LineRuns*> runs;
    for (int line : lines) {
        runs.push_back(&runsOf(line));
        appendId(start, runs.back()->start());
    }
    States states;
    states.clear(start.size());
    states[start] = {1, 0, 0};
    States next;
    // Kept from state to state, so that they keep their room.
    std::string landed;
    std::vector<std::vector<std::uint8_t>> labels(lines.size());
    std::vector<std::vector<std::uint8_t>> standsFor(lines.size());
    std::vector<const RunStep*> steps;
    std::size_t classes = machine_.matchClasses();
    auto cellOf = [classes](std::size_t index) {
        return index == classes ? OFF_LINE : static_cast<std::uint8_t>(index);
    };
    HeldBytes heldStates(memory_);
    HeldBytes heldNext(memory_);
    HeldBytes heldMerged(memory_);
    for (int reel = 0; reel < machine_.reels(); ++reel) {
        std::string rows = rowsOf(reel, lines);
        // A state's outcomes merged where every line's step is the same, by the totals and the lines' labels: the
        // merged outcomes keep one class per line that stands for its label.
        std::unordered_map<std::string, std::vector<ColumnOutcome>> mergedByLabels;
        std::size_t mergedBytes = 0;
        next.clear(start.size(), states.size());
        for (std::size_t entry = 0; entry < states.size(); ++entry) {
            // Stopped early, the walk ends with the error of checkSize below.
            if (entry % HOLD_EVERY == 0 &&
                (next.size() > mostStates_ || !(heldNext.hold(next.bytes()) && heldMerged.hold(mergedBytes)))) {
                break;
            }
            std::string_view state = states.key(entry);
            const Moments& moments = states.value(entry);
            std::string key(state.substr(0, totals()));
            for (std::size_t index = 0; index < lines.size(); ++index) {
                steps.clear();
                labels[index].clear();
                standsFor[index].clear();
                for (std::size_t cell = 0; cell <= classes; ++cell) {
                    const RunStep& step = runs[index]->step(reel, idAt(state, linesAt + 2 * index), cellOf(cell));
                    auto same = std::find_if(steps.begin(), steps.end(), [&](const RunStep* known) {
                        return known->next == step.next && known->pay == step.pay && known->tallies == step.tallies;
                    });
                    labels[index].push_back(static_cast<std::uint8_t>(same - steps.begin()));
                    if (same == steps.end()) {
                        steps.push_back(&step);
                        standsFor[index].push_back(cellOf(cell));
                    }
                }
                key.append(labels[index].begin(), labels[index].end());
            }
            auto merged = mergedByLabels.find(key);
            if (merged == mergedByLabels.end()) {
                std::map<std::string, std::size_t> known;
                std::vector<ColumnOutcome> outcomes;
                for (const ColumnOutcome& outcome :
                     columns_.seen(reel, std::string(state.substr(0, totals())), rows, scatter)) {
                    ColumnOutcome view = outcome;
                    for (std::size_t index = 0; index < lines.size(); ++index) {
                        std::uint8_t cell = byteAt(outcome.cells, index);
                        std::uint8_t label = labels[index][cell == OFF_LINE ? classes : cell];
                        view.cells[index] = static_cast<char>(standsFor[index][label]);
                    }
                    auto [found, added] =
                        known.try_emplace(view.cells + view.scatterAdded + view.totalAdded, outcomes.size());
                    if (added) {
                        view.chance = 0;
                        outcomes.push_back(view);
                    }
                    outcomes[found->second].chance += outcome.chance;
                }
                mergedBytes += outcomeBytes(outcomes) + key.size() + TABLE_ENTRY_BYTES;
                merged = mergedByLabels.emplace(key, std::move(outcomes)).first;
            }
            for (const ColumnOutcome& outcome : merged->second) {
                landed.assign(state);
                if (totals() > 0) columns_.addTotals(reel, landed, 0, outcome.totalAdded);
                if (scatter) columns_.addScatter(landed, totals(), outcome.scatterAdded);
                std::int64_t pay = 0;
                for (std::size_t index = 0; index < lines.size(); ++index) {
                    std::size_t at = linesAt + 2 * index;
                    const RunStep& step = runs[index]->step(reel, idAt(landed, at), byteAt(outcome.cells, index));
                    putId(landed, at, step.next);
                    pay += step.pay;
                    if (tallies == nullptr) continue;
                    for (auto [set, matches] : step.tallies) {
                        (*tallies)[static_cast<std::size_t>(set * machine_.stride() + matches)] +=
                            moments.mass * outcome.chance;
                    }
                }
                next[landed].add(moments, outcome.chance, static_cast<double>(pay));
            }
        }
        std::swap(states, next);
        heldStates.hold(states.bytes());
        heldNext.hold(next.bytes());
        heldMerged.hold(0);
        if (engine::Result<void> size = checkSize(states.size(), reel); !size) return size.error();
    }
    return states;
}

engine::Result<void> ExactWalks::walkScatter() {
    engine::Result<States> walked = payWalk({}, true, nullptr);
    if (!walked) return walked.error();
    const States& states = walked.value();
    scatterCountChances_.assign(scatters(), {});
    for (std::size_t scatter = 0; scatter < scatters(); ++scatter) {
        scatterCountChances_[scatter].assign(static_cast<std::size_t>(machine_.scatterSets()[scatter].pays) + 1, 0);
    }
    for (std::size_t entry = 0; entry < states.size(); ++entry) {
        std::string_view state = states.key(entry);
        const Moments& moments = states.value(entry);
        for (std::size_t scatter = 0; scatter < scatters(); ++scatter) {
            const ExactScatter& set = machine_.scatterSets()[scatter];
            int count = byteAt(state, totals() + scatter);
            if (count > set.pays) {
                return error(std::string(core::SlotErrors::CLAMP_SCATTER) + " (the scatter set " +
                             machine_.setName(set.set) + " can count more symbols than its " + text(set.pays) +
                             " pays; the simulator stops there)");
            }
            scatterCountChances_[scatter][static_cast<std::size_t>(count)] += moments.mass;
            if (machine_.payOf(set.set, count) >= 1) {
                occurrences_[static_cast<std::size_t>(set.set * machine_.stride() + count)] += moments.mass;
            }
        }
        auto pay = static_cast<double>(scatterPay(state, totals()));
        meanWin_ += moments.mass * pay;
        meanSquareWin_ += moments.mass * pay * pay;
    }
    return {};
}

engine::Result<LineFigures> ExactWalks::walkLine(int line) {
    LineFigures figures;
    figures.occurrences.assign(occurrences_.size(), 0);
    engine::Result<States> walked = payWalk({line}, true, &figures.occurrences);
    if (!walked) return walked.error();
    const States& states = walked.value();
    for (std::size_t entry = 0; entry < states.size(); ++entry) {
        const Moments& moments = states.value(entry);
        figures.mean += moments.win;
        figures.square += moments.winSquared;
        figures.timesScatter += moments.win * static_cast<double>(scatterPay(states.key(entry), totals()));
    }
    return figures;
}

// The product of the two pays alone: a state carries E[product of the pays settled so far; state], so a line that
// settles without pay ends its states, and only spins on which both lines pay reach the end.
engine::Result<double> ExactWalks::walkPair(int first, int second) {
    const LineRuns& runsFirst = runsOf(first);
    const LineRuns& runsSecond = runsOf(second);
    if (runsFirst.settled(runsFirst.start()) || runsSecond.settled(runsSecond.start())) return 0.0;
    std::vector<int> lines{first, second};
    std::string start(totals(), '\0');
    appendId(start, runsFirst.start());
    appendId(start, runsSecond.start());
    // Two tables, swapped from reel to reel, each keeping its room.
    ExactStates<double> states;
    ExactStates<double> next;
    states.clear(start.size());
    states[start] = 1.0;
    std::string landed;
    // Per line of the pair and per cell (OFF_LINE last), the run state after the cell and the factor it puts on the
    // product: the pay when the line settles there, else 1. Found once per state instead of once per outcome.
    std::size_t cells = machine_.matchClasses() + 1;
    std::vector<std::uint16_t> nextOf(2 * cells);
    std::vector<double> factorOf(2 * cells);
    auto cellAt = [cells](std::uint8_t cell) -> std::size_t { return cell == OFF_LINE ? cells - 1 : cell; };
    HeldBytes heldStates(memory_);
    HeldBytes heldNext(memory_);
    for (int reel = 0; reel < machine_.reels(); ++reel) {
        std::string rows = rowsOf(reel, lines);
        next.clear(start.size(), states.size());
        // The outcomes of the totals last met: the states of one totals tend to come together.
        std::string seenTotals;
        const std::vector<ColumnOutcome>* seen = nullptr;
        for (std::size_t entry = 0; entry < states.size(); ++entry) {
            if (entry % HOLD_EVERY == 0 && (next.size() > mostStates_ || !heldNext.hold(next.bytes()))) break;
            std::string_view state = states.key(entry);
            double product = states.value(entry);
            if (seen == nullptr || state.substr(0, totals()) != seenTotals) {
                seenTotals.assign(state.substr(0, totals()));
                seen = &columns_.seen(reel, seenTotals, rows, false);
            }
            for (std::size_t index = 0; index < 2; ++index) {
                const LineRuns& runs = index == 0 ? runsFirst : runsSecond;
                std::uint16_t now = idAt(state, totals() + 2 * index);
                for (std::size_t cell = 0; cell < cells; ++cell) {
                    nextOf[index * cells + cell] = now;
                    factorOf[index * cells + cell] = 1;
                    if (runs.settled(now)) continue;
                    const RunStep& step =
                        runs.step(reel, now, cell + 1 == cells ? OFF_LINE : static_cast<std::uint8_t>(cell));
                    nextOf[index * cells + cell] = step.next;
                    if (runs.settled(step.next)) factorOf[index * cells + cell] = static_cast<double>(step.pay);
                }
            }
            for (const ColumnOutcome& outcome : *seen) {
                std::size_t first = cellAt(byteAt(outcome.cells, 0));
                std::size_t second = cells + cellAt(byteAt(outcome.cells, 1));
                double moved = product * outcome.chance * factorOf[first] * factorOf[second];
                if (moved == 0) continue;
                landed.assign(state);
                putId(landed, totals(), nextOf[first]);
                putId(landed, totals() + 2, nextOf[second]);
                if (totals() > 0) columns_.addTotals(reel, landed, 0, outcome.totalAdded);
                next[landed] += moved;
            }
        }
        std::swap(states, next);
        heldStates.hold(states.bytes());
        heldNext.hold(next.bytes());
        if (engine::Result<void> size = checkSize(states.size(), reel); !size) return size.error();
    }
    double product = 0;
    for (std::size_t at = 0; at < states.size(); ++at) product += states.value(at);
    return 2 * product;
}

// The scatter walk, each line's and each pair's as the tasks of one pool, so that no thread waits for the others
// between them; their figures are added in that order, the lines and the pairs in turn.
engine::Result<void> ExactWalks::walkPays() {
    auto count = static_cast<int>(machine_.lines().size());
    std::vector<std::pair<int, int>> pairs;
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) pairs.emplace_back(first, second);
    }
    std::optional<engine::Result<void>> scatter;
    std::vector<std::optional<engine::Result<LineFigures>>> lines(static_cast<std::size_t>(count));
    std::vector<std::optional<engine::Result<double>>> products(pairs.size());
    onThreads(1 + lines.size() + pairs.size(), [&](std::size_t task) {
        if (task == 0) {
            scatter = walkScatter();
        } else if (task <= lines.size()) {
            lines[task - 1] = walkLine(static_cast<int>(task - 1));
        } else {
            const std::pair<int, int>& pair = pairs[task - 1 - lines.size()];
            products[task - 1 - lines.size()] = walkPair(pair.first, pair.second);
        }
    });
    if (!*scatter) return *scatter;
    for (std::optional<engine::Result<LineFigures>>& line : lines) {
        if (!*line) return line->error();
        const LineFigures& figures = line->value();
        meanWin_ += figures.mean;
        // The cross term with the scatter pay twice, as the square of the sum holds it.
        meanSquareWin_ += figures.square + 2 * figures.timesScatter;
        for (std::size_t cell = 0; cell < occurrences_.size(); ++cell) occurrences_[cell] += figures.occurrences[cell];
    }
    for (std::optional<engine::Result<double>>& product : products) {
        if (!*product) return product->error();
        meanSquareWin_ += product->value();
    }
    return {};
}

// State: the total caps' copies, the scatter counts, then each line's hopes (hopeKeys_); a spin sure to win is
// dropped, whether by a line or by a scatter count whose every larger count pays.
//
// The states are kept in buckets by their hash; a reel's slices are its buckets. The slices are walked a batch at a
// time, one a thread, each filing the states it reaches into buckets of its own, which are then joined into the
// next reel's buckets in slice order, bucket by bucket. So each state's chance is summed in the same order whatever
// the threads, and the walk holds the states of two reels and the filed states of one batch of slices, not of all:
// a slice's states are let go as soon as it has been walked.
engine::Result<void> ExactWalks::walkNoWin() {
    auto lineCount = static_cast<int>(machine_.lines().size());
    std::string start(totals() + scatters(), '\0');
    std::vector<const LineHopes*> hopes;
    for (int line = 0; line < lineCount; ++line) {
        hopes.push_back(&hopesOf(line));
        appendId(start, hopes.back()->start());
    }
    std::size_t keyLength = hopeKeys_.length();
    std::vector<HopeStates> states(NO_WIN_SLICES);
    for (HopeStates& bucket : states) bucket.clear(keyLength);
    std::string stored;
    std::uint64_t startHash = hashStateKey(start);
    hopeKeys_.stored(start, stored);
    states[noWinSliceOf(startHash)](stored, startHash) = 1.0;
    std::size_t batch = threadsFor(NO_WIN_SLICES);
    std::vector<std::vector<HopeStates>> filed(batch, std::vector<HopeStates>(NO_WIN_SLICES));
    // What the tables hold, charged by the thread that fills them.
    auto heldEach = [this](std::size_t count) {
        std::vector<std::unique_ptr<HeldBytes>> held;
        for (std::size_t at = 0; at < count; ++at) held.push_back(std::make_unique<HeldBytes>(memory_));
        return held;
    };
    std::vector<std::unique_ptr<HeldBytes>> heldStates = heldEach(NO_WIN_SLICES);
    std::vector<std::unique_ptr<HeldBytes>> heldNext = heldEach(NO_WIN_SLICES);
    std::vector<std::unique_ptr<HeldBytes>> heldFiled = heldEach(batch);
    auto bytesOf = [](const std::vector<HopeStates>& tables) {
        std::size_t bytes = 0;
        for (const HopeStates& table : tables) bytes += table.bytes();
        return bytes;
    };
    auto statesIn = [](const std::vector<HopeStates>& tables) {
        std::size_t count = 0;
        for (const HopeStates& table : tables) count += table.size();
        return count;
    };
    // Set when a slice alone reaches more states than a walk may hold: the walk then stops.
    std::atomic<bool> tooManyFiled{false};
    for (int reel = 0; reel < machine_.reels(); ++reel) {
        std::vector<HopeStates> next(NO_WIN_SLICES);
        for (HopeStates& bucket : next) bucket.clear(keyLength);
        std::size_t count = 0;
        for (std::size_t first = 0; first < NO_WIN_SLICES; first += batch) {
            std::size_t slices = std::min(batch, NO_WIN_SLICES - first);
            onThreads(slices, [&](std::size_t index, std::size_t worker) {
                thread_local std::string wide;
                HopeStates& from = states[first + index];
                std::vector<HopeStates>& into = filed[index];
                for (HopeStates& bucket : into) bucket.clear(keyLength);
                for (std::size_t at = 0; at < from.size(); ++at) {
                    if (at % HOLD_EVERY == 0 && !heldFiled[index]->hold(bytesOf(into))) return;
                    if (at % HOLD_EVERY == 0 && statesIn(into) > mostStates_) {
                        tooManyFiled = true;
                        return;
                    }
                    moveHopes(reel, hopeKeys_.wide(from.key(at), wide), from.value(at), hopes, worker, into);
                }
                from.release();
                heldStates[first + index]->hold(0);
                heldFiled[index]->hold(bytesOf(into));
            });
            if (memory_.exceeded()) return memoryExceeded(reel);
            if (tooManyFiled) return checkSize(mostStates_ + 1, reel);
            onThreads(NO_WIN_SLICES, [&](std::size_t bucket) {
                HopeStates& joined = next[bucket];
                for (std::size_t index = 0; index < slices; ++index) {
                    const HopeStates& part = filed[index][bucket];
                    for (std::size_t at = 0; at < part.size(); ++at) {
                        joined(part.key(at), part.hash(at)) += part.value(at);
                    }
                }
                heldNext[bucket]->hold(joined.bytes());
            });
            count = 0;
            for (const HopeStates& bucket : next) count += bucket.size();
            if (engine::Result<void> size = checkSize(count, reel); !size) return size;
        }
        for (std::size_t bucket = 0; bucket < NO_WIN_SLICES; ++bucket) {
            next[bucket].shrink();
            heldNext[bucket]->hold(next[bucket].bytes());
        }
        states = std::move(next);
        std::swap(heldStates, heldNext);
        forgetLabelPaths();
        for (std::vector<HopeStates>& tables : filed) {
            for (HopeStates& table : tables) table.release();
        }
        for (std::unique_ptr<HeldBytes>& held : heldFiled) held->hold(0);
    }
    for (const HopeStates& bucket : states) {
        for (std::size_t at = 0; at < bucket.size(); ++at) {
            if (scatterPay(bucket.key(at), totals()) == 0) lossMass_ += bucket.value(at);
        }
    }
    return {};
}

void ExactWalks::hopeRowsOf(int reel, std::string_view state, const std::vector<const LineHopes*>& hopes,
                            HopeRows& out) const {
    out.clear();
    std::size_t linesAt = totals() + scatters();
    for (int row = 0; row < machine_.rows(); ++row) {
        const std::vector<int>& lines = linesThrough(reel, row);
        bool open = std::any_of(lines.begin(), lines.end(), [&](int line) {
            return !hopes[static_cast<std::size_t>(line)]->over(
                idAt(state, linesAt + 2 * static_cast<std::size_t>(line)));
        });
        if (!open) continue;
        std::size_t firstEffect = out.effects.size();
        out.rows.push_back(static_cast<char>(row));
        out.firstLabel.push_back(out.wins.size());
        out.firstEffect.push_back(firstEffect);
        std::size_t labels = 0;
        for (std::size_t cell = 0; cell < machine_.matchClasses(); ++cell) {
            // The class's effect goes at the end, and stays there only when no earlier label has it.
            bool won = false;
            for (int line : lines) {
                auto index = static_cast<std::size_t>(line);
                std::uint16_t next =
                    hopes[index]->step(reel, idAt(state, linesAt + 2 * index), static_cast<std::uint8_t>(cell));
                out.effects.push_back(next);
                won = won || next == LineHopes::WON;
            }
            const std::uint16_t* added = out.effects.data() + out.effects.size() - lines.size();
            std::size_t label = 0;
            while (label < labels &&
                   !std::equal(added, added + lines.size(), out.effects.data() + firstEffect + label * lines.size())) {
                ++label;
            }
            if (label < labels) {
                out.effects.resize(out.effects.size() - lines.size());
            } else {
                ++labels;
                out.wins.push_back(won ? 1 : 0);
            }
            out.labels.push_back(static_cast<char>(label));
        }
    }
}

// The state over the reel: the label paths its rows' labels give (the column's chances summed per path and per
// scatter and total addition), each path's effects applied to the lines. What an addition does to the state's
// counts is the same on every path, so it is found once.
void ExactWalks::moveHopes(int reel, std::string_view state, double mass, const std::vector<const LineHopes*>& hopes,
                           std::size_t worker, std::vector<HopeStates>& next) {
    // Kept per thread, so that its lists and texts keep their room from state to state.
    thread_local HopeRows open;
    thread_local std::vector<char> lands;
    thread_local std::string heads;
    thread_local std::string moved;
    thread_local std::string stored;
    hopeRowsOf(reel, state, hopes, open);
    std::size_t head = totals() + scatters();
    std::string totalsNow(state.substr(0, totals()));
    const LabelPaths& paths = labelPathsOf(reel, totalsNow, open, worker);
    // Per addition: whether the spin can still go without a win (no scatter count is then sure to pay), and the
    // counts after it.
    const std::vector<const ColumnOutcome*>& additions = paths.tree->additions;
    lands.assign(additions.size(), 0);
    heads.assign(additions.size() * head, '\0');
    for (std::size_t addition = 0; addition < additions.size(); ++addition) {
        std::string& counts = moved;
        counts.assign(state.substr(0, head));
        columns_.addScatter(counts, totals(), additions[addition]->scatterAdded);
        if (sureScatterWin(std::string_view(counts).substr(totals()))) continue;
        lands[addition] = 1;
        columns_.addTotals(reel, counts, 0, additions[addition]->totalAdded);
        heads.replace(addition * head, head, counts);
    }
    for (std::size_t path = 0; path < paths.size(); ++path) {
        std::size_t first = paths.firstAddition(path);
        std::size_t end = paths.additionsEnd[path];
        bool anyLands = false;
        for (std::size_t at = first; at < end && !anyLands; ++at) anyLands = lands[paths.additionIndex[at]] != 0;
        if (!anyLands) continue;
        moved.assign(state);
        for (std::size_t depth = 0; depth < open.rows.size(); ++depth) {
            const std::vector<int>& lines = linesThrough(reel, open.rows[depth]);
            const std::uint16_t* effect = open.effectOf(depth, paths.label(path, depth), lines.size());
            for (std::size_t index = 0; index < lines.size(); ++index) {
                putId(moved, head + 2 * static_cast<std::size_t>(lines[index]), effect[index]);
            }
        }
        hopeKeys_.stored(moved, stored);
        for (std::size_t at = first; at < end; ++at) {
            std::size_t addition = paths.additionIndex[at];
            double chance = paths.additionChance[at];
            if (lands[addition] == 0) continue;
            // The counts lead both forms of the state.
            std::memcpy(moved.data(), heads.data() + addition * head, head);
            std::memcpy(stored.data(), heads.data() + addition * head, head);
            std::uint64_t hash = hashStateKey(moved);
            next[noWinSliceOf(hash)](stored, hash) += mass * chance;
        }
    }
}

// The column's tree walked by label: the classes of one label followed together, a label that makes a line pay
// dropping its whole branch. Kept by the totals, the rows, their labels and which labels win: states that agree
// there share the paths.
const LabelPaths& ExactWalks::labelPathsOf(int reel, const std::string& totalsNow, const HopeRows& open,
                                           std::size_t worker) {
    thread_local std::string key;
    key.assign(1, static_cast<char>(reel));
    key += totalsNow;
    key += open.rows;
    key += open.labels;
    key += open.wins;
    std::uint64_t hash = hashStateKey(key);
    MetPaths& met = pathsMet_[worker * PATHS_MET + hash % PATHS_MET];
    if (met.paths != nullptr && met.hash == hash && *met.key == key) return *met.paths;
    PathShard& shard = pathShards_[(hash >> 32) % PATH_SHARDS];
    auto remember = [&](const std::pair<const std::string, LabelPaths>& entry) -> const LabelPaths& {
        met = {hash, &entry.first, &entry.second};
        return entry.second;
    };
    {
        std::shared_lock<std::shared_mutex> lock(shard.made);
        if (auto found = shard.paths.find(key); found != shard.paths.end()) return remember(*found);
    }
    LabelPaths made;
    made.tree = &treeOf(reel, totalsNow, open.rows);
    const OutcomeTree& tree = *made.tree;
    std::size_t depths = open.rows.size();
    made.depths = depths;
    std::vector<double> chances(tree.additions.size());
    std::string labels;
    auto descend = [&](auto& self, const std::vector<std::size_t>& nodes, std::size_t depth) -> void {
        if (depth == depths) {
            std::fill(chances.begin(), chances.end(), 0.0);
            for (std::size_t index : nodes) {
                const OutcomeTree::Node& node = tree.nodes[index];
                for (std::size_t at = node.first; at < node.end; ++at) {
                    chances[tree.additionOf[at]] += tree.outcomes[at].chance;
                }
            }
            made.labels += labels;
            for (std::size_t addition = 0; addition < chances.size(); ++addition) {
                if (chances[addition] <= 0) continue;
                made.additionIndex.push_back(static_cast<std::uint32_t>(addition));
                made.additionChance.push_back(chances[addition]);
            }
            made.additionsEnd.push_back(static_cast<std::uint32_t>(made.additionIndex.size()));
            return;
        }
        std::vector<std::vector<std::size_t>> byLabel(open.labelCount(depth));
        for (std::size_t index : nodes) {
            const OutcomeTree::Node& node = tree.nodes[index];
            for (std::size_t child = node.firstChild; child < node.firstChild + node.children; ++child) {
                std::uint8_t label = open.labelOf(depth, tree.nodes[child].cell, machine_.matchClasses());
                if (!open.labelWins(depth, label)) byLabel[label].push_back(child);
            }
        }
        for (std::size_t label = 0; label < byLabel.size(); ++label) {
            if (byLabel[label].empty()) continue;
            labels.push_back(static_cast<char>(label));
            self(self, byLabel[label], depth + 1);
            labels.pop_back();
        }
    };
    descend(descend, {0}, 0);
    made.shrink();
    std::size_t bytes = made.bytes() + sizeof(LabelPaths) + key.size() + TABLE_ENTRY_BYTES;
    std::unique_lock<std::shared_mutex> lock(shard.made);
    auto [kept, added] = shard.paths.try_emplace(key, std::move(made));
    if (added) {
        memory_.charge(bytes);
        shard.bytes += bytes;
    }
    return remember(*kept);
}

void ExactWalks::forgetLabelPaths() {
    std::fill(pathsMet_.begin(), pathsMet_.end(), MetPaths{});
    // A reel may leave tens of thousands of paths, each a few lists: the shards let them go side by side.
    onThreads(PATH_SHARDS, [this](std::size_t index) {
        PathShard& shard = pathShards_[index];
        shard.paths = {};
        memory_.release(shard.bytes);
        shard.bytes = 0;
    });
    trees_ = {};
    memory_.release(treeBytes_);
    treeBytes_ = 0;
}

const OutcomeTree& ExactWalks::treeOf(int reel, const std::string& totalsNow, const std::string& rows) {
    std::string key = static_cast<char>(reel) + totalsNow + rows;
    {
        std::shared_lock<std::shared_mutex> lock(treesMade_);
        if (auto found = trees_.find(key); found != trees_.end()) return found->second;
    }
    // Made outside the lock, so that the other threads go on meanwhile; a tree made twice comes out the same.
    OutcomeTree made(columns_.seen(reel, totalsNow, rows, true), rows.size());
    std::size_t bytes = outcomeBytes(made.outcomes) + made.nodes.capacity() * sizeof(OutcomeTree::Node) +
                        made.additions.capacity() * sizeof(const ColumnOutcome*) +
                        made.additionOf.capacity() * sizeof(std::size_t) + key.size() + TABLE_ENTRY_BYTES;
    std::unique_lock<std::shared_mutex> lock(treesMade_);
    auto [kept, added] = trees_.try_emplace(key, std::move(made));
    if (added) {
        memory_.charge(bytes);
        treeBytes_ += bytes;
    }
    return kept->second;
}

const std::vector<int>& ExactWalks::linesThrough(int reel, int row) const {
    return linesThrough_[static_cast<std::size_t>(reel * machine_.rows() + row)];
}

bool ExactWalks::sureScatterWin(std::string_view counts) const {
    for (std::size_t scatter = 0; scatter < scatters(); ++scatter) {
        const ExactScatter& set = machine_.scatterSets()[scatter];
        int count = byteAt(counts, scatter);
        if (count > set.pays || (count >= 1 && machine_.surelyPays(set.set, count, set.pays))) return true;
    }
    return false;
}

engine::Result<void> ExactWalks::run() {
    if (engine::Result<void> estimated = estimateColumns(); !estimated) return estimated;
    if (engine::Result<void> walked = walkPays(); !walked) return walked;
    // The views of the lines' and pairs' rows are not the ones the no-win walk looks through.
    columns_.forgetViews();
    return walkNoWin();
}

double ExactWalks::scatterCountChance(int set, int count) const {
    for (std::size_t scatter = 0; scatter < scatters() && scatter < scatterCountChances_.size(); ++scatter) {
        const std::vector<double>& chances = scatterCountChances_[scatter];
        if (machine_.scatterSets()[scatter].set != set) continue;
        return count >= 0 && static_cast<std::size_t>(count) < chances.size() ? chances[static_cast<std::size_t>(count)]
                                                                              : 0.0;
    }
    return 0;
}

ExactAnalysis ExactWalks::result() const {
    ExactAnalysis out;
    int bet = machine_.betPerLine();
    out.betPerLine = bet;
    out.linesPlayed = static_cast<int>(machine_.lines().size());
    out.totalBetPerSpin = static_cast<std::int64_t>(bet) * out.linesPlayed;
    out.meanWin = meanWin_;
    out.meanSquareWin = meanSquareWin_;
    out.hitProbability = 1 - lossMass_;
    auto totalBet = static_cast<double>(out.totalBetPerSpin);
    if (totalBet > 0) {
        out.returnPercent = 100 * meanWin_ / totalBet;
        out.spinStandardDeviation = std::sqrt(std::max(meanSquareWin_ - meanWin_ * meanWin_, 0.0)) / totalBet;
    }
    out.hitFrequencyPercent = 100 * out.hitProbability;
    out.largestStateCount = largestStates_;

    // Rows keyed as the simulator keys them: sets that share a name and a match count add up.
    double lines = std::max(1, out.linesPlayed);
    std::map<std::pair<std::string, int>, std::size_t> keyed;
    for (int set = 0; set < machine_.sets(); ++set) {
        for (int matches = 1; matches < machine_.stride(); ++matches) {
            double times = occurrences_[static_cast<std::size_t>(set * machine_.stride() + matches)];
            if (times <= 0) continue;
            std::int64_t pay = machine_.payOf(set, matches);
            const std::string& name = machine_.setName(set);
            auto [found, added] = keyed.try_emplace({name, matches}, out.rows.size());
            if (added) out.rows.push_back({name, matches, static_cast<int>(pay / bet - 1), 0, 0});
            out.rows[found->second].probability += times / lines;
            out.rows[found->second].winPerSpin += times * static_cast<double>(pay);
        }
    }
    if (lossMass_ > 0) out.rows.push_back({"Loss", 0, -1, lossMass_ / lines, 0});
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const ExactRow& a, const ExactRow& b) { return a.winPerSpin > b.winPerSpin; });
    for (const ExactRow& row : out.rows) out.netPayPerLine += row.probability * row.net;
    for (const ExactRow& row : out.rows) {
        double apart = row.net - out.netPayPerLine;
        out.variance += row.probability * apart * apart;
    }
    out.standardDeviation = std::sqrt(out.variance);
    out.volitility = out.standardDeviation * VOLATILITY_FACTOR;
    return out;
}

// The pots' gains weighed by the chances of their counts: exact, as the chances are.
void addJackpots(ExactAnalysis& analysis, const ExactWalks& walks, JackpotPlay play) {
    analysis.meanWinWithJackpots = analysis.meanWin;
    for (const JackpotGain& gain : play.gains) {
        analysis.meanWinWithJackpots +=
            walks.scatterCountChance(gain.set, gain.matches) * static_cast<double>(gain.gain());
    }
    auto totalBet = static_cast<double>(analysis.totalBetPerSpin);
    analysis.returnWithJackpotsPercent =
        play.inPlay && totalBet > 0 ? 100 * analysis.meanWinWithJackpots / totalBet : analysis.returnPercent;
    analysis.jackpots = std::move(play);
}

}  // namespace

engine::Result<ExactAnalysis> analyseExactly(const core::SlotConfig& config, int betIndex, int linesPlayed,
                                             std::size_t mostStates, std::size_t mostBytes) {
    engine::Result<ExactMachine> machine = ExactMachine::create(config, betIndex, linesPlayed);
    if (!machine) return machine.error();
    ExactMemory memory(mostBytes);
    ExactWalks walks(machine.value(), mostStates, memory);
    if (engine::Result<void> walked = walks.run(); !walked) return walked.error();
    ExactAnalysis analysis = walks.result();
    analysis.peakBytes = memory.peak();
    addJackpots(analysis, walks, jackpotPlay(config, analysis.betPerLine, linesPlayed));
    return analysis;
}

}  // namespace wins
