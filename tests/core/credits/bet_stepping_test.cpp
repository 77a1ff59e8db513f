// Stepping the bet per line and the number of lines, and the max bet:
// disabled bets are skipped, both ends wrap around, changes apply only while
// the machine is ready, and from playingwins the machine first returns to ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/credits/credits_fixture.h"

namespace credits_test {
namespace {

using core::SlotState;
using Strings = std::vector<std::string>;

using SlotCreditsBetting = CreditsTest;

// The first case starts at index 1, a bet of 2. A step up passes the disabled 5 at index 2 and
// lands on index 3, a bet of 10; the next step wraps to index 0, a bet of 1.
TEST_F(SlotCreditsBetting, BetStepsSkipDisabledBetsAndWrapAround) {
    struct Case {
        const char* name;
        std::vector<bool> canBet;  // of the bets 1, 2, 5, 10
        int startIndex;
        std::vector<int> steps;    // +1 up, -1 down
        // Needs one entry for each step, since both lists are read with the same index.
        std::vector<int> indices;  // after each step
        Strings events;
    };
    // clang-format off
    const Case cases[] = {
        {"up past a disabled bet, then over the top", {true, true, false, true}, 1, {+1, +1}, {3, 0},
         {"OnIncrementBetPerLine 10", "OnIncrementBetPerLine 1"}},
        {"down from the first bet to the last", {true, true, false, true}, 0, {-1}, {3},
         {"OnDecrementBetPerLine 10"}},
        {"down past a disabled bet", {true, true, false, true}, 3, {-1}, {1}, {"OnDecrementBetPerLine 2"}},
        {"only the current bet enabled", {false, true, false, false}, 1, {+1, -1}, {1, 1},
         {"OnIncrementBetPerLine 2", "OnDecrementBetPerLine 2"}},
        {"no bet enabled", {false, false, false, false}, 2, {+1, -1}, {2, 2}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder belongs to the fixture and outlives the machine of each case, so events of
        // the previous case have to be dropped.
        recorder_.clear();
        Machine machine = makeMachine([&c](core::Slot& slot, core::SlotCredits& purse) {
            purse.persistant = false;
            // The default index decides which bet the machine starts on, so each case can begin
            // anywhere in the list, even on a disabled bet.
            purse.betPerLineDefaultIndex = c.startIndex;
            for (std::size_t i = 0; i < c.canBet.size(); ++i) slot.betsPerLine[i].canBet = c.canBet[i];
        });
        machine.frames(1);
        const int values[] = {1, 2, 5, 10};
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i] > 0) {
                machine.purse->incBetPerLine();
            } else {
                machine.purse->decBetPerLine();
            }
            EXPECT_EQ(machine.purse->betPerLineIndex, c.indices[i]) << "step " << i;
            EXPECT_EQ(machine.purse->betPerLine, values[c.indices[i]]) << "step " << i;
            // Read back after each step rather than at the end, so a step that changed the bet
            // without saving it would show up.
            EXPECT_EQ(machine.stored("Sandcove_betPerLineIndex"), c.indices[i]) << "step " << i;
            EXPECT_EQ(machine.stored("Sandcove_betPerLine"), values[c.indices[i]]) << "step " << i;
        }
        // When only the current bet is enabled, the search comes round to it again and the event
        // is still raised. With no bet enabled nothing is found: the index stays at 2 and no event
        // is raised.
        EXPECT_EQ(recorder_.events(), c.events);
    }
}

// Lines count from 1, not from 0 as bet indices do. The machine here has five, so a step up from 5
// gives 1 and a step down from 1 gives 5.
TEST_F(SlotCreditsBetting, LineStepsCycleThroughOneToTheNumberOfLines) {
    struct Case {
        const char* name;
        int start;
        int step;
        int expected;
        const char* event;
    };
    const Case cases[] = {
        {"up", 2, +1, 3, "OnIncrementLinesPlayed 3"},
        {"up from the last line", 5, +1, 1, "OnIncrementLinesPlayed 1"},
        {"down", 2, -1, 1, "OnDecrementLinesPlayed 1"},
        {"down from the first line", 1, -1, 5, "OnDecrementLinesPlayed 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.clear();
        Machine machine = makeMachine([&c](core::Slot&, core::SlotCredits& purse) {
            purse.persistant = false;
            purse.linesPlayed = c.start;
        });
        machine.frames(1);
        if (c.step > 0) {
            machine.purse->incLinesPlayed();
        } else {
            machine.purse->decLinesPlayed();
        }
        EXPECT_EQ(machine.purse->linesPlayed, c.expected);
        EXPECT_EQ(machine.stored("Sandcove_linesPlayed"), c.expected);
        EXPECT_EQ(recorder_.events(), Strings{c.event});
    }
}

// The operations that change the bet or the lines, for the tests that run each of them.
struct Step {
    const char* name;
    // A pointer to the member function lets one test body run each operation on a machine of its
    // own.
    void (core::SlotCredits::*operation)();
};
const Step STEPS[] = {
    {"incBetPerLine", &core::SlotCredits::incBetPerLine},   {"decBetPerLine", &core::SlotCredits::decBetPerLine},
    {"incLinesPlayed", &core::SlotCredits::incLinesPlayed}, {"decLinesPlayed", &core::SlotCredits::decLinesPlayed},
    {"betMaxPerLine", &core::SlotCredits::betMaxPerLine},   {"playAllLines", &core::SlotCredits::playAllLines},
};

// A step during a spin must leave bet, lines and state alone and raise no event, yet it still
// writes the current values to the store.
TEST_F(SlotCreditsBetting, StepsWhileTheReelsTurnOnlySave) {
    for (SlotState state : {SlotState::spinning, SlotState::snapping}) {
        for (const Step& step : STEPS) {
            SCOPED_TRACE(std::string(step.name) + " while " + core::toString(state));
            recorder_.clear();
            Machine machine = makeMachine([](core::Slot&, core::SlotCredits& purse) {
                purse.persistant = false;
                purse.betPerLineDefaultIndex = 1;
                purse.linesPlayed = 3;
            });
            machine.frames(1);
            // Assigning the state directly raises no state events, so the empty event list checked
            // below depends on the step alone.
            machine.slot->state = state;
            // Changed in memory only, so finding 777 in the store proves that the step itself
            // saved.
            machine.purse->credits = 777;
            (machine.purse->*step.operation)();
            EXPECT_EQ(machine.purse->betPerLineIndex, 1);
            EXPECT_EQ(machine.purse->betPerLine, 2);
            EXPECT_EQ(machine.purse->linesPlayed, 3);
            EXPECT_EQ(machine.slot->state, state);
            EXPECT_EQ(recorder_.events(), Strings{});
            EXPECT_EQ(machine.stored("_credits"), 777);
            EXPECT_EQ(machine.stored("Sandcove_betPerLineIndex"), 1);
            EXPECT_EQ(machine.stored("Sandcove_linesPlayed"), 3);
        }
    }
}

TEST_F(SlotCreditsBetting, StepsWhileWinsAreShownReturnToReadyFirst) {
    struct Case {
        const Step& step;
        const char* event;  // nullptr: the change raises no event of its own
        // Changing the lines also ends the win display; changing the bet leaves it where it is.
        bool resetsDisplay;
        int betAfter;
    };
    const Case cases[] = {
        {STEPS[0], "OnIncrementBetPerLine 5", false, 5},
        {STEPS[1], "OnDecrementBetPerLine 1", false, 1},
        {STEPS[2], "OnIncrementLinesPlayed 4", true, 2},
        {STEPS[3], "OnDecrementLinesPlayed 2", true, 2},
        {STEPS[4], nullptr, false, 10},
        {STEPS[5], "OnIncrementLinesPlayed 5", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.name);
        recorder_.clear();
        Machine machine = makeMachine([](core::Slot&, core::SlotCredits& purse) {
            purse.persistant = false;
            purse.betPerLineDefaultIndex = 1;
            purse.linesPlayed = 3;
        });
        machine.frames(1);
        machine.slot->state = SlotState::playingwins;
        core::SlotWinData shown;
        machine.wins->currentWin = &shown;
        (machine.purse->*c.step.operation)();
        Strings expected = {"OnSlotStateChangeFrom playingwins", "OnSlotStateChangeTo ready"};
        if (c.event != nullptr) expected.emplace_back(c.event);
        EXPECT_EQ(recorder_.events(), expected);
        EXPECT_EQ(machine.slot->state, SlotState::ready);
        EXPECT_EQ(machine.purse->betPerLine, c.betAfter);
        EXPECT_EQ(machine.stored("Sandcove_betPerLine"), c.betAfter);
        EXPECT_EQ(machine.wins->currentWin, c.resetsDisplay ? nullptr : &shown);
    }
}

TEST_F(SlotCreditsBetting, PlayAllLinesRaisesItsEventOnlyWhenLinesAreAdded) {
    for (int start : {1, 5}) {
        SCOPED_TRACE(start);
        recorder_.clear();
        Machine machine = makeMachine([start](core::Slot&, core::SlotCredits& purse) {
            purse.persistant = false;
            purse.linesPlayed = start;
        });
        machine.frames(1);
        machine.purse->playAllLines();
        EXPECT_EQ(machine.purse->linesPlayed, 5);
        EXPECT_EQ(machine.stored("Sandcove_linesPlayed"), 5);
        EXPECT_EQ(recorder_.events(), start == 5 ? Strings{} : Strings{"OnIncrementLinesPlayed 5"});
    }
}

// The choice goes by value, not by position: among 5, 25 and 10 it takes index 1. With no bet
// enabled the starting bet stays, index 1 with a value of 2, although it is disabled itself.
TEST_F(SlotCreditsBetting, MaxBetTakesTheHighestEnabledValue) {
    struct Case {
        const char* name;
        std::vector<core::BetsWrapper> bets;
        int expectedIndex;
        int expectedBet;
    };
    const Case cases[] = {
        {"ascending, all enabled", {{1, true}, {2, true}, {5, true}, {10, true}}, 3, 10},
        {"highest disabled", {{1, true}, {2, true}, {5, true}, {10, false}}, 2, 5},
        {"not in order", {{5, true}, {25, true}, {10, true}}, 1, 25},
        {"equal values: the later one", {{10, true}, {10, true}, {2, true}}, 1, 10},
        {"none enabled: unchanged", {{1, false}, {2, false}, {5, false}}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.clear();
        Machine machine = makeMachine([&c](core::Slot& slot, core::SlotCredits& purse) {
            purse.persistant = false;
            purse.betPerLineDefaultIndex = 1;
            // Replaces the whole list, so a case may have fewer bets than the usual four. Index 1
            // must exist in each list, because the machine starts there.
            slot.betsPerLine = c.bets;
        });
        machine.frames(1);
        machine.purse->betMaxPerLine();
        // The index tells equal bets apart: with two bets of 10 the value alone would not show
        // which one was taken.
        EXPECT_EQ(machine.purse->betPerLineIndex, c.expectedIndex);
        EXPECT_EQ(machine.purse->betPerLine, c.expectedBet);
        // No event of its own; stored like every other bet change.
        EXPECT_EQ(recorder_.events(), Strings{});
        EXPECT_EQ(machine.stored("Sandcove_betPerLineIndex"), c.expectedIndex);
    }
}

// Disabling a bet does not move the player off it: the bet stays 5 although its flag is now false.
TEST_F(SlotCreditsBetting, DisablingTheCurrentBetKeepsItAndSavesTheFlag) {
    Machine machine = makeMachine([](core::Slot&, core::SlotCredits& purse) {
        purse.persistant = false;
        purse.betPerLineDefaultIndex = 2;
    });
    machine.purse->disableBet(2);
    EXPECT_FALSE(machine.slot->betsPerLine[2].canBet);
    EXPECT_EQ(machine.purse->betPerLine, 5);
    // Each flag is stored under its own key, ending in the index of the bet, as 0 or 1.
    EXPECT_EQ(machine.stored("Sandcove_betsPerLine2"), 0);
    machine.purse->enableBet(2);
    EXPECT_EQ(machine.stored("Sandcove_betsPerLine2"), 1);
}

}  // namespace
}  // namespace credits_test

namespace credits_test {
namespace {

TEST_F(SlotCreditsBetting, ChoosingABetTakesItAndItsLinesOnlyWhenBothFit) {
    struct Case {
        const char* name;
        SlotState state;
        int betIndex;
        int lines;
        bool chosen;
        Strings events;
    };
    // clang-format off
    const Case cases[] = {
        {"lower bet, fewer lines", SlotState::ready, 0, 2, true, {"OnDecrementBetPerLine 1", "OnDecrementLinesPlayed 2"}},
        {"higher bet, same lines", SlotState::ready, 3, 3, true, {"OnIncrementBetPerLine 10"}},
        {"from the win display", SlotState::playingwins, 1, 5, true, {"OnIncrementLinesPlayed 5"}},
        {"while the reels turn", SlotState::spinning, 0, 1, false, {}},
        {"a disabled bet", SlotState::ready, 2, 3, false, {}},
        {"more lines than the machine has", SlotState::ready, 0, 6, false, {}},
        {"no line", SlotState::ready, 0, 0, false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine = makeMachine([](core::Slot& slot, core::SlotCredits& purse) {
            purse.persistant = false;
            purse.betPerLineDefaultIndex = 1;
            purse.linesPlayed = 3;
            slot.betsPerLine[2].canBet = false;
        });
        machine.frames(1);
        machine.slot->state = c.state;
        recorder_.clear();
        EXPECT_EQ(machine.purse->chooseBet(c.betIndex, c.lines), c.chosen);
        const int values[] = {1, 2, 5, 10};
        EXPECT_EQ(machine.purse->betPerLine, c.chosen ? values[c.betIndex] : 2);
        EXPECT_EQ(machine.purse->linesPlayed, c.chosen ? c.lines : 3);
        if (c.chosen) {
            EXPECT_EQ(machine.stored("Sandcove_linesPlayed"), c.lines);
        }
        Strings events = recorder_.events();
        std::erase_if(events, [](const std::string& event) { return event.starts_with("OnSlotState"); });
        EXPECT_EQ(events, c.events);
    }
}

}  // namespace
}  // namespace credits_test
