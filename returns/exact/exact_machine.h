// ExactMachine: a machine's draw and pay rules as the exact analysis walks
// them, under the return simulator's rules (returns/simulator/spin_simulator.h)
// and the line rules of core/line_pay.h.
//
// Symbols are known to a line only by their match class, the sets they match
// on a line; two symbols of one class do the same to every line. A line's run
// is followed by a small automaton shared by every line of the same length:
//
//   runs   per set whether its run can still grow, or the length of a run that
//          has ended and pays; when no set can grow any more the line pays its
//          best set (the choice rule of core/line_pay.h), tallies every paying
//          set and falls back to the settled state;
//   hopes  for the walk of the spins that win nothing: the sets still alive
//          whose run may end paying or not; a line that is sure to pay is
//          reported as WON, and the walk drops the spin.
//
// Both are built whole when made, from the start over every reel, so that
// walks on several threads share them and only read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/slot_config.h"
#include "core/symbol_draw.h"
#include "engine/base/result.h"

namespace wins {

// The class of a cell that a line does not pass (beyond its length): it changes nothing.
inline constexpr std::uint8_t OFF_LINE = 0xFF;

struct ExactLine {
    std::vector<int> rows;
    int length = 0;
};

struct ExactScatter {
    int set = 0;
    // The length of its pay table: a count beyond it stops the simulator's run.
    int pays = 0;
};

// A symbol whose total cap can refuse it somewhere on the grid: the walks carry its copies so far.
struct ExactTotalCap {
    int symbol = 0;
    int limit = 0;
    // The most copies one reel can hold.
    int perReel = 0;
};

class ExactMachine {
public:
    // The tables at bet index betIndex and lines 0 to linesPlayed - 1; an error when the simulator refuses the
    // configuration or it is too large to walk.
    static engine::Result<ExactMachine> create(const core::SlotConfig& config, int betIndex, int linesPlayed);

    int reels() const { return reels_; }
    int rows() const { return rows_; }
    bool inWindow(int row) const { return row >= windowFirst_ && row < windowEnd_; }
    int betPerLine() const { return bet_; }
    int sets() const { return sets_; }
    int stride() const { return stride_; }
    const std::vector<ExactLine>& lines() const { return lines_; }
    const std::string& setName(int set) const { return setNames_[static_cast<std::size_t>(set)]; }
    const std::vector<ExactScatter>& scatterSets() const { return scatterSets_; }
    const std::vector<ExactTotalCap>& totalCaps() const { return totalCaps_; }

    std::int64_t payOf(int set, int matches) const;
    // Whether a run of `from` to `to` matches pays anything.
    bool canPay(int set, int from, int to) const;
    // Whether every run of `from` to `to` matches pays.
    bool surelyPays(int set, int from, int to) const;

    // Per symbol: its weight on the reel, its draw rule, its match class, its total cap (or -1), and whether it
    // belongs to each scatter set.
    int weight(int reel, int symbol) const {
        return weights_[static_cast<std::size_t>(reel)][static_cast<std::size_t>(symbol)];
    }
    const std::vector<core::SymbolDrawRule>& rules() const { return rules_; }
    std::uint8_t matchClass(int symbol) const { return matchClassOf_[static_cast<std::size_t>(symbol)]; }
    int totalCapOf(int symbol) const { return totalCapOf_[static_cast<std::size_t>(symbol)]; }
    bool inScatter(std::size_t scatter, int symbol) const {
        return scatterMember_[scatter][static_cast<std::size_t>(symbol)] != 0;
    }
    std::size_t matchClasses() const { return classSets_.size(); }
    bool classMatches(std::uint8_t matchClass, int set) const {
        return classSets_[matchClass][static_cast<std::size_t>(set)] != 0;
    }
    // Whether a played line passes the cell.
    bool onLine(int reel, int row) const;

private:
    ExactMachine() = default;
    engine::Result<void> buildSets(const core::SlotConfig& config);
    void buildDraws(const core::SlotConfig& config);

    int reels_ = 0;
    int rows_ = 0;
    int windowFirst_ = 0;
    int windowEnd_ = 0;
    int bet_ = 0;
    int sets_ = 0;
    int stride_ = 0;
    std::vector<ExactLine> lines_;
    std::vector<std::vector<int>> setPays_;
    std::vector<std::string> setNames_;
    std::vector<std::uint8_t> matchClassOf_;
    std::vector<std::vector<char>> classSets_;
    std::vector<ExactScatter> scatterSets_;
    std::vector<std::vector<char>> scatterMember_;
    std::vector<core::SymbolDrawRule> rules_;
    std::vector<std::vector<int>> weights_;
    std::vector<ExactTotalCap> totalCaps_;
    std::vector<int> totalCapOf_;
};

// What a cell does to a line's runs: the state after it, the credits the line pays when it settles there, and the
// (set, matches) rows it tallies then.
struct RunStep {
    std::uint16_t next = 0;
    std::int64_t pay = 0;
    std::vector<std::pair<int, int>> tallies;
};

class LineRuns {
public:
    LineRuns(const ExactMachine& machine, int length);
    std::uint16_t start() const { return 0; }
    // Whether the line has paid what it pays: no set's run can grow or pay any more.
    bool settled(std::uint16_t state) const { return state == settled_; }
    // The step of state `state` over a cell of match class `cell` (or OFF_LINE) on reel `reel` (0-based).
    const RunStep& step(int reel, std::uint16_t state, std::uint8_t cell) const {
        return *steps_[slot(reel, state, cell)];
    }

private:
    std::size_t slot(int reel, std::uint16_t state, std::uint8_t cell) const {
        // OFF_LINE takes the slot after the match classes.
        std::size_t classes = machine_->matchClasses() + 1;
        std::size_t column = cell == OFF_LINE ? classes - 1 : cell;
        return (static_cast<std::size_t>(state) * static_cast<std::size_t>(machine_->reels()) +
                static_cast<std::size_t>(reel)) *
                   classes +
               column;
    }
    const RunStep& make(int reel, std::uint16_t state, std::uint8_t cell);
    std::uint16_t intern(const std::string& runs);
    RunStep makeStep(int reel, std::uint16_t state, std::uint8_t cell);

    const ExactMachine* machine_;
    int length_;
    std::vector<std::string> runs_;
    std::uint16_t settled_ = 0;
    std::unordered_map<std::string, std::uint16_t> ids_;
    // Per state, reel and match class: the step.
    std::vector<std::unique_ptr<RunStep>> steps_;
};

class LineHopes {
public:
    static constexpr std::uint16_t WON = 0xFFFF;

    LineHopes(const ExactMachine& machine, int length);
    std::uint16_t start() const { return 0; }
    // The state after the cell, or WON.
    std::uint16_t step(int reel, std::uint16_t state, std::uint8_t cell) const {
        if (cell == OFF_LINE || reel >= length_) return state;
        return steps_[slot(reel, state, cell)];
    }
    // Whether no set of the line can pay any more.
    bool over(std::uint16_t state) const { return over_[state] != 0; }
    // How many states the line's hopes can be in: their ids are below it.
    std::size_t states() const { return alive_.size(); }

private:
    static constexpr std::uint16_t UNKNOWN = 0xFFFE;

    std::size_t slot(int reel, std::uint16_t state, std::uint8_t cell) const {
        return (static_cast<std::size_t>(state) * static_cast<std::size_t>(length_) + static_cast<std::size_t>(reel)) *
                   machine_->matchClasses() +
               cell;
    }
    std::uint16_t intern(const std::string& alive);
    std::uint16_t make(int reel, std::uint16_t state, std::uint8_t cell);
    std::uint16_t makeStep(int reel, std::uint16_t state, std::uint8_t cell);

    const ExactMachine* machine_;
    int length_;
    std::vector<std::string> alive_;
    std::vector<char> over_;
    std::unordered_map<std::string, std::uint16_t> ids_;
    // Per state, reel and match class: the state after the cell, UNKNOWN until first asked for.
    std::vector<std::uint16_t> steps_;
};

}  // namespace wins
