#include "returns/exact/exact_machine.h"

#include <algorithm>
#include <map>

#include "core/line_pay.h"
#include "core/machine_limits.h"
#include "core/slot_types.h"
#include "returns/simulator/spin_simulator.h"

namespace wins {
namespace {

using core::text;

// A run byte for a set whose run on a line can still grow; other values are the length of a run that has ended
// and pays, or 0.
constexpr std::uint8_t RUN_GOES_ON = 0xFF;
// Counts and class numbers kept in bytes stay below this.
constexpr int MOST_COUNT = 250;

engine::Error error(std::string message) { return engine::Error{std::move(message)}; }

}  // namespace

engine::Result<ExactMachine> ExactMachine::create(const core::SlotConfig& config, int betIndex, int linesPlayed) {
    // The simulator's own checks decide what can be simulated, and so analysed.
    auto simulator = SpinSimulator::create(config, betIndex, linesPlayed);
    if (!simulator) return simulator.error();
    ExactMachine machine;
    machine.reels_ = config.numberOfReels;
    machine.rows_ = config.reelHeight;
    machine.windowFirst_ = std::min(config.reelIndent, machine.rows_);
    machine.windowEnd_ = std::max(machine.windowFirst_, machine.rows_ - config.reelIndent);
    machine.bet_ = simulator.value().betPerLine();
    if (machine.reels_ * machine.rows_ > MOST_COUNT) {
        return error("a grid of " + text(machine.reels_) + " x " + text(machine.rows_) +
                     " is too large to analyse exactly");
    }
    for (int line = 0; line < linesPlayed; ++line) {
        const std::vector<int>& rows = config.lines[static_cast<std::size_t>(line)].positions;
        machine.lines_.push_back({rows, static_cast<int>(rows.size())});
    }
    for (int set = 0; set < static_cast<int>(config.symbolSets.size()); ++set) {
        machine.setNames_.push_back(simulator.value().setName(set));
    }
    if (engine::Result<void> sets = machine.buildSets(config); !sets) return sets.error();
    machine.buildDraws(config);
    return machine;
}

engine::Result<void> ExactMachine::buildSets(const core::SlotConfig& config) {
    sets_ = static_cast<int>(config.symbolSets.size());
    int longestTable = 0;
    for (int set = 0; set < sets_; ++set) {
        setPays_.push_back(config.setPays[static_cast<std::size_t>(set)].pays);
        longestTable = std::max(longestTable, static_cast<int>(setPays_.back().size()));
    }
    stride_ = std::max(reels_, longestTable) + 1;

    std::size_t symbols = config.symbolFrequencies.size();
    std::map<std::vector<char>, std::uint8_t> classes;
    for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
        std::vector<char> matched(static_cast<std::size_t>(sets_), 0);
        for (int set = 0; set < sets_; ++set) {
            const core::SetsWrapper& members = config.symbolSets[static_cast<std::size_t>(set)];
            bool wild = core::symbolProperties(config, static_cast<int>(symbol)).isWild;
            matched[static_cast<std::size_t>(set)] = core::matchesOnLine(members, static_cast<int>(symbol), wild);
        }
        auto [found, added] = classes.try_emplace(matched, static_cast<std::uint8_t>(classSets_.size()));
        if (added) classSets_.push_back(matched);
        if (classSets_.size() >= OFF_LINE) return error("the machine's symbols match too many patterns of sets");
        matchClassOf_.push_back(found->second);
    }
    for (int set = 0; set < sets_; ++set) {
        const core::SetsWrapper& members = config.symbolSets[static_cast<std::size_t>(set)];
        if (members.typeofSet != core::SetsType::scatter) continue;
        scatterSets_.push_back({set, static_cast<int>(setPays_[static_cast<std::size_t>(set)].size())});
        if (scatterSets_.back().pays >= MOST_COUNT) return error("a scatter pay table is too long to analyse");
        std::vector<char> member(symbols, 0);
        for (int symbol : members.symbols) {
            if (symbol >= 0 && static_cast<std::size_t>(symbol) < symbols) member[static_cast<std::size_t>(symbol)] = 1;
        }
        scatterMember_.push_back(std::move(member));
    }
    return {};
}

void ExactMachine::buildDraws(const core::SlotConfig& config) {
    std::size_t symbols = config.symbolFrequencies.size();
    totalCapOf_.assign(symbols, -1);
    for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
        const core::SymbolDrawRule& rule =
            rules_.emplace_back(core::symbolProperties(config, static_cast<int>(symbol)));
        if (!rule.entersByDraw() || !rule.capped()) continue;
        int perReel = std::min(rule.limits().onReel, rows_);
        // A total cap that the whole grid cannot reach never refuses a draw.
        if (rule.limits().inTotal >= reels_ * perReel) continue;
        totalCapOf_[symbol] = static_cast<int>(totalCaps_.size());
        totalCaps_.push_back({static_cast<int>(symbol), rule.limits().inTotal, perReel});
    }
    for (int reel = 0; reel < reels_; ++reel) {
        std::vector<int>& weights = weights_.emplace_back(symbols, 0);
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            weights[symbol] = core::drawWeight(config, static_cast<int>(symbol), reel).value_or(0);
        }
    }
}

std::int64_t ExactMachine::payOf(int set, int matches) const {
    return core::runPay(setPays_[static_cast<std::size_t>(set)], bet_, matches);
}

bool ExactMachine::canPay(int set, int from, int to) const {
    for (int matches = from; matches <= to; ++matches) {
        if (payOf(set, matches) >= 1) return true;
    }
    return false;
}

bool ExactMachine::surelyPays(int set, int from, int to) const {
    for (int matches = from; matches <= to; ++matches) {
        if (payOf(set, matches) < 1) return false;
    }
    return true;
}

bool ExactMachine::onLine(int reel, int row) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const ExactLine& line) {
        return reel < line.length && line.rows[static_cast<std::size_t>(reel)] == row;
    });
}

LineRuns::LineRuns(const ExactMachine& machine, int length) : machine_(&machine), length_(length) {
    std::string runs(static_cast<std::size_t>(machine.sets()), '\0');
    for (int set = 0; set < machine.sets(); ++set) {
        if (machine.canPay(set, 1, length)) runs[static_cast<std::size_t>(set)] = static_cast<char>(RUN_GOES_ON);
    }
    intern(runs);
    settled_ = intern(std::string(static_cast<std::size_t>(machine.sets()), '\0'));
    // Every step a walk can ask for is made here, reel by reel from the start, so that walks on several threads
    // only read the table.
    std::vector<std::uint16_t> reached{start()};
    for (int reel = 0; reel < machine.reels(); ++reel) {
        std::vector<std::uint16_t> after;
        for (std::uint16_t state : reached) {
            for (std::size_t cell = 0; cell <= machine.matchClasses(); ++cell) {
                auto shown = cell == machine.matchClasses() ? OFF_LINE : static_cast<std::uint8_t>(cell);
                after.push_back(make(reel, state, shown).next);
            }
        }
        std::sort(after.begin(), after.end());
        after.erase(std::unique(after.begin(), after.end()), after.end());
        reached = std::move(after);
    }
}

std::uint16_t LineRuns::intern(const std::string& runs) {
    auto [found, added] = ids_.try_emplace(runs, static_cast<std::uint16_t>(runs_.size()));
    if (added) {
        runs_.push_back(runs);
        steps_.resize(runs_.size() * static_cast<std::size_t>(machine_->reels()) * (machine_->matchClasses() + 1));
    }
    return found->second;
}

const RunStep& LineRuns::make(int reel, std::uint16_t state, std::uint8_t cell) {
    if (!steps_[slot(reel, state, cell)]) {
        // Made apart from the table: making a step can add states, and so grow the table.
        RunStep made = makeStep(reel, state, cell);
        steps_[slot(reel, state, cell)] = std::make_unique<RunStep>(std::move(made));
    }
    return *steps_[slot(reel, state, cell)];
}

RunStep LineRuns::makeStep(int reel, std::uint16_t state, std::uint8_t cell) {
    RunStep step;
    std::string runs = runs_[state];
    if (cell == OFF_LINE || reel >= length_) {
        step.next = state;
        return step;
    }
    bool goesOn = false;
    bool pays = false;
    for (int set = 0; set < machine_->sets(); ++set) {
        auto& run = reinterpret_cast<std::uint8_t&>(runs[static_cast<std::size_t>(set)]);
        if (run == RUN_GOES_ON) {
            if (!machine_->classMatches(cell, set)) {
                run = static_cast<std::uint8_t>(machine_->payOf(set, reel) >= 1 ? reel : 0);
            } else if (reel + 1 == length_) {
                run = static_cast<std::uint8_t>(machine_->payOf(set, reel + 1) >= 1 ? reel + 1 : 0);
            } else if (!machine_->canPay(set, reel + 1, length_)) {
                run = 0;
            }
        }
        goesOn = goesOn || run == RUN_GOES_ON;
        pays = pays || (run != 0 && run != RUN_GOES_ON);
    }
    if (!goesOn && pays) {
        // The choice among the sets in list order (core/line_pay.h); every set that pays is tallied.
        int bestMatches = 0;
        for (int set = 0; set < machine_->sets(); ++set) {
            auto& run = reinterpret_cast<std::uint8_t&>(runs[static_cast<std::size_t>(set)]);
            if (run == 0) continue;
            std::int64_t pay = machine_->payOf(set, run);
            if (core::replacesChosenSet(run, pay, bestMatches, step.pay)) {
                step.pay = pay;
                bestMatches = run;
            }
            step.tallies.emplace_back(set, run);
            run = 0;
        }
    }
    step.next = intern(runs);
    return step;
}

LineHopes::LineHopes(const ExactMachine& machine, int length) : machine_(&machine), length_(length) {
    std::string alive(static_cast<std::size_t>(machine.sets()), '\0');
    for (int set = 0; set < machine.sets(); ++set)
        alive[static_cast<std::size_t>(set)] = machine.canPay(set, 1, length);
    intern(alive);
    // As for the runs: every step made here, so that walks on several threads only read the table.
    std::vector<std::uint16_t> reached{start()};
    for (int reel = 0; reel < length; ++reel) {
        std::vector<std::uint16_t> after;
        for (std::uint16_t state : reached) {
            for (std::size_t cell = 0; cell < machine.matchClasses(); ++cell) {
                std::uint16_t next = make(reel, state, static_cast<std::uint8_t>(cell));
                if (next != WON) after.push_back(next);
            }
        }
        std::sort(after.begin(), after.end());
        after.erase(std::unique(after.begin(), after.end()), after.end());
        reached = std::move(after);
    }
}

std::uint16_t LineHopes::intern(const std::string& alive) {
    auto [found, added] = ids_.try_emplace(alive, static_cast<std::uint16_t>(alive_.size()));
    if (added) {
        alive_.push_back(alive);
        over_.push_back(std::all_of(alive.begin(), alive.end(), [](char hope) { return hope == 0; }) ? 1 : 0);
        steps_.resize(alive_.size() * static_cast<std::size_t>(length_) * machine_->matchClasses(), UNKNOWN);
    }
    return found->second;
}

std::uint16_t LineHopes::make(int reel, std::uint16_t state, std::uint8_t cell) {
    if (steps_[slot(reel, state, cell)] == UNKNOWN) {
        std::uint16_t made = makeStep(reel, state, cell);
        steps_[slot(reel, state, cell)] = made;
    }
    return steps_[slot(reel, state, cell)];
}

std::uint16_t LineHopes::makeStep(int reel, std::uint16_t state, std::uint8_t cell) {
    std::string alive = alive_[state];
    bool won = false;
    for (int set = 0; set < machine_->sets() && !won; ++set) {
        char& hope = alive[static_cast<std::size_t>(set)];
        if (hope == 0) continue;
        if (!machine_->classMatches(cell, set)) {
            won = machine_->payOf(set, reel) >= 1;
            hope = 0;
        } else if (reel + 1 == length_) {
            won = machine_->payOf(set, reel + 1) >= 1;
            hope = 0;
        } else if (machine_->surelyPays(set, reel + 1, length_)) {
            won = true;
        } else if (!machine_->canPay(set, reel + 1, length_)) {
            hope = 0;
        }
    }
    return won ? WON : intern(alive);
}

}  // namespace wins
