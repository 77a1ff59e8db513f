// The purse in the stored settings: what a restart reads back, what it
// ignores, how stored values that no longer fit the machine are treated, and
// that a win being counted up is stored with the credits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/credits/credits_fixture.h"

namespace credits_test {
namespace {

using SlotCreditsStore = CreditsTest;
using Stored = std::vector<std::pair<std::string, int>>;

// Lists the canBet flags in the order of the bets, so that a single comparison covers them all.
std::vector<bool> flagsOf(const core::Slot& slot) {
    std::vector<bool> flags;
    for (const core::BetsWrapper& bet : slot.betsPerLine) flags.push_back(bet.canBet);
    return flags;
}

// Two steps up in lines from 1 and one step up in bet to the value 2 make a total bet of 3 * 2 =
// 6, so 5000 credits become 4994. Index 3 is the bet of 10, whose flag must come back disabled.
TEST_F(SlotCreditsStore, BetLinesFlagsAndCreditsSurviveARestart) {
    {
        // The inner scope destroys this machine before the file is read and the second machine
        // starts on it.
        Machine machine = makeMachine();
        EXPECT_EQ(machine.purse->credits, core::SlotCredits::DEFAULT_CREDITS);
        machine.frames(1);
        machine.purse->incBetPerLine();
        machine.purse->incLinesPlayed();
        machine.purse->incLinesPlayed();
        machine.purse->disableBet(3);
        ASSERT_TRUE(machine.purse->placeBet());
    }
    EXPECT_EQ(storedOnDisk("_credits"), 4994);
    // This is the bet's value, 2, while its index, 1, has a key of its own. Slot settings carry
    // the object's name in front, and the credits key does not.
    EXPECT_EQ(storedOnDisk("Sandcove_betPerLine"), 2);
    Machine machine = makeMachine();
    EXPECT_EQ(machine.purse->credits, 4994);
    EXPECT_EQ(machine.purse->betPerLineIndex, 1);
    EXPECT_EQ(machine.purse->betPerLine, 2);
    EXPECT_EQ(machine.purse->linesPlayed, 3);
    EXPECT_EQ(flagsOf(*machine.slot), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(log_.contains(engine::LogLevel::info, "restoring slot settings"));
}

// The bet of 1 leaves 4999 and the win makes 5039. After the restart the whole win is in credits
// and queue is empty, so nothing is left to count or to pay twice.
TEST_F(SlotCreditsStore, AWinClosedDuringItsCountUpIsKept) {
    {
        Machine machine = makeMachine();
        machine.frames(1);
        ASSERT_TRUE(machine.purse->placeBet());
        machine.purse->awardWin(40);
        // Stored at once, before a single frame of the count-up has run.
        EXPECT_EQ(machine.stored("_credits"), 4999 + 40);
        machine.frames(30);
        // Confirms that the machine really closes in the middle of the count, 30 frames into at
        // least 120.
        ASSERT_TRUE(machine.purse->creditsTween.isAlive());
    }
    Machine machine = makeMachine();
    EXPECT_EQ(machine.purse->credits, 5039);
    EXPECT_EQ(machine.purse->queue, 0);
}

// With four bets the valid indexes are 0 to 3. A stored 9 falls back to the default 3, the bet of
// 10; a stored 4 with a default of 7 falls back to index 0, the bet of 1. Lines stored as 40 are
// cut to the 5 paylines without an error being expected, while 0 or -3 gives way to the authored
// count of 1.
TEST_F(SlotCreditsStore, StoredValuesThatNoLongerFitTheMachineAreCorrected) {
    struct Case {
        const char* name;
        Stored stored;
        int defaultIndex;
        int index;
        int bet;
        int lines;
        std::vector<bool> flags;
        const char* logged;  // an error text, or nullptr when none
        int freeBet = -1;    // a bet index authored with the value 0
    };
    const std::vector<bool> allOn = {true, true, true, true};
    // clang-format off
    const Case cases[] = {
        {"the stored bet value is not read back",
         {{"Sandcove_betPerLineIndex", 2}, {"Sandcove_betPerLine", 999}}, 0, 2, 5, 1, allOn, nullptr},
        {"index past the bets: the default bet",
         {{"Sandcove_betPerLineIndex", 9}}, 3, 3, 10, 1, allOn, "stored bet per line index 9"},
        {"negative index: the default bet", {{"Sandcove_betPerLineIndex", -1}}, 2, 2, 5, 1, allOn,
         "stored bet per line index -1"},
        {"default index invalid too: the first bet", {{"Sandcove_betPerLineIndex", 4}}, 7, 0, 1, 1, allOn,
         "using the default bet per line index 0"},
        {"lines above the paylines", {{"Sandcove_linesPlayed", 40}}, 0, 0, 1, 5, allOn, nullptr},
        {"no lines played: the authored count", {{"Sandcove_linesPlayed", 0}}, 0, 0, 1, 1, allOn,
         "stored lines played 0 is below 1"},
        {"negative lines: the authored count", {{"Sandcove_linesPlayed", -3}}, 0, 0, 1, 1, allOn,
         "stored lines played -3 is below 1"},
        {"an index naming a bet of 0: the default bet", {{"Sandcove_betPerLineIndex", 1}}, 2, 2, 5, 1, allOn,
         "stored bet per line index 1 names a bet per line below 1", 1},
        {"a flag is set exactly when stored as 1",
         {{"Sandcove_betsPerLine0", 0}, {"Sandcove_betsPerLine1", 2}, {"Sandcove_betsPerLine2", 1}}, 0, 0, 1, 1,
         {false, false, true, true}, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one settings file, so values written by the previous case's machine must
        // go before this case stores its own.
        std::filesystem::remove(file_);
        log_.clear();
        storeBeforehand(c.stored);
        Machine machine = makeMachine([&c](core::Slot& slot, core::SlotCredits& purse) {
            purse.betPerLineDefaultIndex = c.defaultIndex;
            // The check keeps the default of -1 from being cast to a huge index.
            if (c.freeBet >= 0) slot.betsPerLine[static_cast<std::size_t>(c.freeBet)].value = 0;
        });
        EXPECT_EQ(machine.purse->betPerLineIndex, c.index);
        EXPECT_EQ(machine.purse->betPerLine, c.bet);
        EXPECT_EQ(machine.purse->linesPlayed, c.lines);
        EXPECT_EQ(flagsOf(*machine.slot), c.flags);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log_.contains(engine::LogLevel::error, c.logged));
        } else {
            // Rules out just the errors about the bet index; other messages may appear.
            EXPECT_FALSE(log_.contains(engine::LogLevel::error, "bet per line index"));
        }
    }
}

// The file holds credits but no flags, so the restore must tell an absent flag from a stored 0 or
// 1. Index 1 stays disabled as authored and the others stay enabled.
TEST_F(SlotCreditsStore, AMissingFlagKeepsItsAuthoredValue) {
    storeBeforehand({{"_credits", 70}});
    Machine machine = makeMachine([](core::Slot& slot, core::SlotCredits&) { slot.betsPerLine[1].canBet = false; });
    EXPECT_EQ(machine.purse->credits, 70);
    EXPECT_EQ(flagsOf(*machine.slot), (std::vector<bool>{true, false, true, true}));
}

// Each stored value differs from the authored one, so any value read back would show. Afterwards
// the file holds the machine's own values, and the second machine still starts at the authored
// index 2 although 3 is now stored.
TEST_F(SlotCreditsStore, WithoutPersistenceValuesAreWrittenButNotReadBack) {
    storeBeforehand({{"_credits", 9000},
                     {"Sandcove_betPerLineIndex", 3},
                     {"Sandcove_linesPlayed", 4},
                     {"Sandcove_betsPerLine0", 0}});
    // Shared by both machines, so that the second differs from the first in nothing but what the
    // file then holds.
    auto authored = [](core::Slot&, core::SlotCredits& purse) {
        purse.persistant = false;
        purse.credits = 300;
        purse.betPerLineDefaultIndex = 2;
        purse.linesPlayed = 2;
    };
    {
        Machine machine = makeMachine(authored);
        EXPECT_EQ(machine.purse->credits, 300);
        EXPECT_EQ(machine.purse->betPerLineIndex, 2);
        EXPECT_EQ(machine.purse->betPerLine, 5);
        EXPECT_EQ(machine.purse->linesPlayed, 2);
        EXPECT_EQ(flagsOf(*machine.slot), (std::vector<bool>{true, true, true, true}));
        EXPECT_FALSE(log_.contains(engine::LogLevel::info, "restoring slot settings"));
        machine.frames(1);
        // Moves the bet from index 2 to 3, which gives the file an index different from the
        // authored one for the second machine to ignore.
        machine.purse->incBetPerLine();
    }
    EXPECT_EQ(storedOnDisk("_credits"), 300);
    EXPECT_EQ(storedOnDisk("Sandcove_betPerLineIndex"), 3);
    EXPECT_EQ(storedOnDisk("Sandcove_linesPlayed"), 2);
    EXPECT_EQ(storedOnDisk("Sandcove_betsPerLine0"), 1);
    Machine machine = makeMachine(authored);
    EXPECT_EQ(machine.purse->credits, 300);
    EXPECT_EQ(machine.purse->betPerLineIndex, 2);
}

// An index of 4 is the first one past the four bets. The authored bet of 7 is in no list entry, so
// finding it unchanged shows that it was not looked up again from index 3.
TEST_F(SlotCreditsStore, AnInvalidDefaultBetIsReportedAndTheAuthoredBetKept) {
    Machine machine = makeMachine([](core::Slot&, core::SlotCredits& purse) {
        purse.persistant = false;
        purse.betPerLineDefaultIndex = 4;
        purse.betPerLineIndex = 3;
        purse.betPerLine = 7;
    });
    EXPECT_TRUE(log_.contains(engine::LogLevel::error,
                              "Your machine default bet per line index is greater than the actual bets per line"));
    EXPECT_EQ(machine.purse->betPerLineIndex, 3);
    EXPECT_EQ(machine.purse->betPerLine, 7);
}

// The copy takes the counting win straight into its credits, 100 + 40 = 140. It has no tween and
// an empty queue, so it cannot pay the 40 again, and it is attached to no slot.
TEST_F(SlotCreditsStore, ACopyKeepsTheConfigurationAndOwnsACountingWin) {
    Machine machine = makeMachine([](core::Slot&, core::SlotCredits& purse) {
        purse.persistant = false;
        purse.credits = 100;
        purse.linesPlayed = 3;
    });
    machine.purse->awardWin(40);
    core::SlotCredits copy(*machine.purse);
    EXPECT_FALSE(copy.persistant);
    EXPECT_EQ(copy.linesPlayed, 3);
    EXPECT_EQ(copy.credits, 140);
    EXPECT_EQ(copy.queue, 0);
    EXPECT_EQ(copy.countingQueue, 0);
    EXPECT_FALSE(copy.creditsTween.exists());
    EXPECT_EQ(copy.slot, nullptr);
}

// Instance is a plain global pointer to the purse, so it has to be cleared when the machine goes
// out of scope, or later code would reach a destroyed object.
TEST_F(SlotCreditsStore, InstanceIsTheLatestPurseUntilItIsDestroyed) {
    {
        Machine first = makeMachine();
        EXPECT_EQ(core::SlotCredits::Instance, first.purse);
    }
    EXPECT_EQ(core::SlotCredits::Instance, nullptr);
}

}  // namespace
}  // namespace credits_test
