// Taking bets and paying wins: the count-up of a win into the readout, its
// duration, and how the next bet or the next win ends a count-up under way
// without losing any of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/credits/credits_fixture.h"

namespace credits_test {
namespace {

using Strings = std::vector<std::string>;

// Each test builds its own machine, awards a win or bonus, then steps whole frames and compares
// the purse fields, the stored values and the recorded event texts. A counting win sits in queue
// while credits keeps its old value, so many tests check both.
class SlotCreditsCount : public CreditsTest {
protected:
    // A machine with the given credits, bet per line 26 on 5 lines (total bet 130), not read back.
    Machine machineWith(int credits) const {
        // Reading back is switched off so that the authored credits count. The fixture has already
        // added the bets 1, 2, 5 and 10, so the appended 26 lands at index 4, which the default
        // index must name.
        return makeMachine([credits](core::Slot& slot, core::SlotCredits& purse) {
            purse.persistant = false;
            purse.credits = credits;
            slot.betsPerLine.push_back({26, true});
            purse.betPerLineDefaultIndex = 4;
            purse.linesPlayed = 5;
        });
    }
};

// The fixture's clock steps 1/60 second per frame, so 2.5 seconds give 150 frames. Rounding keeps
// a float product slightly below a whole number from losing a frame.
long long framesFor(float seconds) { return std::lround(seconds * 60.0F); }

TEST_F(SlotCreditsCount, ABetShortOfTheOwnedCreditsIsRefusedAndChangesNothing) {
    Machine machine = machineWith(100);
    // 100 + 29 owned: one short of the total bet of 130.
    machine.purse->awardWin(29);
    // Drops the begin event of the win, so that the empty list expected below covers the refused
    // bet alone.
    recorder_.clear();
    EXPECT_FALSE(machine.purse->canPlaceBet());
    EXPECT_FALSE(machine.purse->placeBet());
    // The count-up runs on: refusing a bet does not finish it.
    EXPECT_TRUE(machine.purse->creditsTween.isAlive());
    EXPECT_EQ(machine.purse->credits, 100);
    // The win is still waiting outside credits: the 129 owned are 100 in credits plus 29 here.
    EXPECT_EQ(machine.purse->queue, 29);
    EXPECT_EQ(machine.purse->totalIn, 0);
    EXPECT_EQ(recorder_.events(), Strings{});
}

// The bet of 130 exceeds the 100 in credits, so it can be paid only with the counting win.
// placeBet ends the count-up first, which raises the completed event with the full 40, then takes
// the bet: 100 + 40 - 130 = 10.
TEST_F(SlotCreditsCount, AWinStillCountingCanBeBetAtOnce) {
    Machine machine = machineWith(100);
    machine.purse->awardWin(40);
    // Half a second, well inside the shortest count-up of two seconds, so the win is still
    // counting when the bet comes.
    machine.frames(30);
    recorder_.clear();
    EXPECT_TRUE(machine.purse->canPlaceBet());
    EXPECT_TRUE(machine.purse->placeBet());
    EXPECT_EQ(recorder_.events(), Strings{"OnCompletedCreditCountOff 40"});
    EXPECT_EQ(machine.purse->credits, 10);
    EXPECT_EQ(machine.purse->queue, 0);
    EXPECT_EQ(machine.purse->countingQueue, 0);
    EXPECT_EQ(machine.purse->totalCreditsReadout(), 10);
    EXPECT_EQ(machine.purse->totalIn, 130);
    EXPECT_EQ(machine.stored("_credits"), 10);
    // The finished count-up does not pay a second time when its time would have run out.
    machine.frames(framesFor(3) + 1);
    EXPECT_EQ(machine.purse->credits, 10);
    EXPECT_EQ(recorder_.events(), Strings{"OnCompletedCreditCountOff 40"});
}

// The duration depends on the amount, and a bonus has its own scale: a win of 50 and a bonus of
// 5000 both take 2.5 seconds.
TEST_F(SlotCreditsCount, CountUpsLastTwoToThreeSeconds) {
    struct Case {
        const char* name;
        bool bonus;
        int amount;
        float seconds;
    };
    const Case cases[] = {
        {"win of 1", false, 1, 2.0F},      {"win of 50", false, 50, 2.5F},      {"win of 1000", false, 1000, 3.0F},
        {"bonus of 100", true, 100, 2.0F}, {"bonus of 5000", true, 5000, 2.5F}, {"bonus of 100000", true, 100000, 3.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder belongs to the test, not to the machine, so events of the previous case
        // would otherwise be counted here.
        recorder_.clear();
        Machine machine = machineWith(100);
        // Neither name is a prefix of the other, so a win's end cannot be mistaken for a bonus's
        // end.
        const std::string end = c.bonus ? "OnCompletedBonusCreditCountOff" : "OnCompletedCreditCountOff";
        if (c.bonus) {
            machine.purse->awardBonus(c.amount, true);
        } else {
            machine.purse->awardWin(c.amount);
        }
        // The end is bracketed to within a frame on either side. For 2.5 seconds, no completed
        // event may have come after 149 frames, and exactly one must have come after 151.
        machine.frames(framesFor(c.seconds) - 1);
        EXPECT_EQ(eventsStarting(end), Strings{});
        EXPECT_LT(machine.purse->totalCreditsReadout(), 100 + c.amount);
        machine.frames(2);
        EXPECT_EQ(eventsStarting(end).size(), 1U);
        EXPECT_EQ(machine.purse->credits, 100 + c.amount);
        EXPECT_EQ(machine.purse->queue, 0);
    }
}

// Three amounts are told apart here: the readout climbs from 100, credits holds the sum once the
// count ends, and totalCredits includes the win from the first frame on.
TEST_F(SlotCreditsCount, TheReadoutClimbsToTheWinAndStaysThere) {
    Machine machine = machineWith(100);
    machine.purse->awardWin(60);
    EXPECT_EQ(recorder_.events(), Strings{"OnBeginCreditWinCountOff 60"});
    EXPECT_EQ(machine.purse->totalCreditsReadout(), 100);
    int previous = 100;
    bool sawBetween = false;
    // Runs 210 frames, half a second beyond the longest count-up, so that a readout moving on
    // after the end would be noticed.
    for (long long frame = 0; frame < framesFor(3) + 30; ++frame) {
        machine.frames(1);
        const int readout = machine.purse->totalCreditsReadout();
        EXPECT_GE(readout, previous) << "frame " << frame;
        EXPECT_LE(readout, 160) << "frame " << frame;
        EXPECT_EQ(machine.purse->totalCredits(), 160) << "frame " << frame;
        // Without this a readout jumping straight from 100 to 160 would pass the other checks.
        sawBetween = sawBetween || (readout > 100 && readout < 160);
        previous = readout;
    }
    EXPECT_TRUE(sawBetween);
    EXPECT_EQ(machine.purse->totalCreditsReadout(), 160);
    EXPECT_EQ(machine.purse->credits, 160);
    EXPECT_EQ(machine.purse->lastWin, 60);
    EXPECT_EQ(machine.purse->totalOut, 60);
    EXPECT_EQ(recorder_.events(), (Strings{"OnBeginCreditWinCountOff 60", "OnCompletedCreditCountOff 60"}));
}

TEST_F(SlotCreditsCount, ASecondWinAddsTheFirstAtOnceAndCountsFromZero) {
    Machine machine = machineWith(100);
    machine.purse->awardWin(40);
    machine.frames(60);
    // Part of the first win must already be counted, or the reset of countingQueue to 0 below
    // would prove nothing.
    ASSERT_GT(machine.purse->countingQueue, 0);
    machine.purse->awardWin(70);
    EXPECT_EQ(recorder_.events(),
              (Strings{"OnBeginCreditWinCountOff 40", "OnCompletedCreditCountOff 40", "OnBeginCreditWinCountOff 70"}));
    // The first 40 is in credits in full although its count was under way, while the 70 waits in
    // queue. totalOut already holds both, because it grows when a win is awarded.
    EXPECT_EQ(machine.purse->credits, 140);
    EXPECT_EQ(machine.purse->queue, 70);
    EXPECT_EQ(machine.purse->countingQueue, 0);
    EXPECT_EQ(machine.purse->totalOut, 110);
    machine.frames(framesFor(3) + 1);
    EXPECT_EQ(machine.purse->credits, 210);
    EXPECT_EQ(eventsStarting("OnCompletedCreditCountOff"),
              (Strings{"OnCompletedCreditCountOff 40", "OnCompletedCreditCountOff 70"}));
}

// The flag passed to awardBonus decides whether totalOut grows by the bonus: 20 + 500 = 520 with
// it, 20 without. The credits receive the bonus either way, 100 + 20 + 500 = 620.
TEST_F(SlotCreditsCount, ABonusKeepsTheLastWinAndCountsOutOnlyWhenAsked) {
    for (bool addToTotalIn : {false, true}) {
        SCOPED_TRACE(addToTotalIn ? "added" : "not added");
        recorder_.clear();
        Machine machine = machineWith(100);
        machine.purse->awardWin(20);
        machine.purse->awardBonus(500, addToTotalIn);
        EXPECT_EQ(recorder_.events(), (Strings{"OnBeginCreditWinCountOff 20", "OnCompletedCreditCountOff 20",
                                               "OnBeginCreditBonusCountOff 500"}));
        EXPECT_EQ(machine.purse->lastWin, 20);
        EXPECT_EQ(machine.purse->totalOut, addToTotalIn ? 520 : 20);
        machine.frames(framesFor(3) + 1);
        EXPECT_EQ(machine.purse->credits, 620);
        EXPECT_EQ(recorder_.events().back(), "OnCompletedBonusCreditCountOff");
    }
}

TEST_F(SlotCreditsCount, TheBalanceIsHeldAtTheLargestAmountInsteadOfWrapping) {
    constexpr int MAX = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        int credits;
        void (*pay)(core::SlotCredits&);
        int expected;
        bool logged;
    };
    // MAX - 5 plus 100 would pass the top by 95, so the balance stops at MAX and an error is
    // logged. MAX - 100 plus 100 fits exactly and must log nothing.
    const Case cases[] = {
        {"a win past the top", MAX - 5, [](core::SlotCredits& p) { p.awardWin(100); }, MAX, true},
        {"a win to the top exactly", MAX - 100, [](core::SlotCredits& p) { p.awardWin(100); }, MAX, false},
        {"a bonus past the top", MAX - 5, [](core::SlotCredits& p) { p.awardBonus(100, true); }, MAX, true},
        {"a deposit past the top", MAX - 5, [](core::SlotCredits& p) { p.depositCredits(100); }, MAX, true},
        {"a win on a balance at the top", MAX, [](core::SlotCredits& p) { p.awardWin(MAX); }, MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        Machine machine = machineWith(c.credits);
        c.pay(*machine.purse);
        EXPECT_EQ(machine.purse->totalCredits(), c.expected);
        // Saved while a win or bonus may still be counting, so the stored amount must be limited
        // as well, not just the credits after the count.
        machine.purse->save();
        EXPECT_EQ(machine.stored("_credits"), c.expected);
        machine.frames(framesFor(3.5F));
        EXPECT_EQ(machine.purse->credits, c.expected);
        EXPECT_EQ(machine.purse->totalCreditsReadout(), c.expected);
        EXPECT_EQ(log_.contains(engine::LogLevel::error, "cannot hold more"), c.logged);
    }
}

TEST_F(SlotCreditsCount, SessionTotalsGrowPastTheLargestInt) {
    Machine machine = machineWith(1000);
    machine.purse->totalIn = std::numeric_limits<int>::max();
    machine.purse->totalOut = std::numeric_limits<int>::max();
    ASSERT_TRUE(machine.purse->placeBet());
    machine.purse->awardWin(20);
    // Widened to 64 bits before the addition, since the expected sum itself would overflow an int.
    EXPECT_EQ(machine.purse->totalIn, std::int64_t{std::numeric_limits<int>::max()} + 130);
    EXPECT_EQ(machine.purse->totalOut, std::int64_t{std::numeric_limits<int>::max()} + 20);
}

}  // namespace
}  // namespace credits_test
