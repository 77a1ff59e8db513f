#include <gtest/gtest.h>

#include "core/slot_credits.h"
#include "core/spin_record.h"
#include "core/support/test_machine.h"

namespace core {
namespace {

TEST(SpinRecord, ItsTextGivesTheRecordBack) {
    SpinRecord record{5, 3, true, {{0, 1, 2}, {3, 4, 0}}};
    EXPECT_EQ(encodeSpinRecord(record), "1 5 3 1 2 3 0 1 2 3 4 0");
    engine::Result<SpinRecord> decoded = decodeSpinRecord(encodeSpinRecord(record));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    EXPECT_EQ(decoded.value().betPerLine, 5);
    EXPECT_EQ(decoded.value().linesPlayed, 3);
    EXPECT_TRUE(decoded.value().freeSpin);
    EXPECT_EQ(decoded.value().outcome, record.outcome);
    EXPECT_EQ(decoded.value().stakeTaken(), 0);
}

TEST(SpinRecord, TextThatHoldsNoRecordSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{{"", "not a spin record"},
                                           {"1 5 3 0 1 1", "0 cells for 1 reels of 1 rows"},
                                           {"1 5 3 0 1 1 4 4", "2 cells for 1 reels of 1 rows"},
                                           {"1 5 3 0 1 1 x", "not a spin record"},
                                           {"1 5 3 0 1 1 4 ", "not a spin record"},
                                           {"1  5 3 0 1 1 4", "not a spin record"},
                                           {"2 5 3 0 1 1 4", "format 2 is not 1"},
                                           {"1 5 3 7 1 1 4", "free flag 7"},
                                           {"1 5 3 0 -1 -1 4", "cells for -1 reels"}}) {
        engine::Result<SpinRecord> decoded = decodeSpinRecord(c.text);
        ASSERT_FALSE(decoded.ok()) << c.text;
        EXPECT_NE(decoded.error().message.find(c.why), std::string::npos) << c.text << ": " << decoded.error().message;
    }
}

TEST(SpinRecord, ARecordFitsOnlyAMachineThatCanPlayItsStakeAndOutcome) {
    engine::Engine engine;
    // Three reels of five rows, symbols 0 to 3, bets 1 and 5, three lines.
    Slot& slot = *testsupport::buildTestMachine(engine, 4, [](Slot& s) {
                      s.betsPerLine = {{1, true}, {5, false}};
                  }).slot;
    const SpinOutcome fits(3, std::vector<int>(5, 2));
    struct Case {
        SpinRecord record;
        const char* why;
    };
    SpinOutcome unknownSymbol = fits;
    unknownSymbol[2][4] = 4;
    SpinOutcome negative = fits;
    negative[0][1] = -1;
    for (const Case& c :
         std::vector<Case>{{{2, 3, false, fits}, "bet per line 2 is none of the machine's bets"},
                           {{5, 0, false, fits}, "0 lines played are not 1 to the machine's 3"},
                           {{5, 4, false, fits}, "4 lines played"},
                           {{1, 3, false, SpinOutcome(3, std::vector<int>(4, 2))}, "outcome of 3 reels of 4 rows"},
                           {{1, 3, false, SpinOutcome(2, std::vector<int>(5, 2))}, "outcome of 2 reels of 5 rows"},
                           {{1, 3, false, unknownSymbol}, "reel 3, row 4: symbol 4 is not a symbol of the machine"},
                           {{1, 3, false, negative}, "reel 1, row 1: symbol -1 is no symbol"}}) {
        std::optional<std::string> why = spinRecordMisfit(slot, c.record);
        ASSERT_TRUE(why.has_value()) << c.why;
        EXPECT_NE(why->find(c.why), std::string::npos) << *why;
    }
    // A bet switched off still fits: the stake was taken when it could be bet.
    EXPECT_EQ(spinRecordMisfit(slot, {5, 3, false, fits}), std::nullopt);
}

// The result given to a spin that waits for one lands, and the stored spin in play follows it, so a kill before
// the reels stop pays what they show.
TEST(SpinRecord, AResultForAWaitingSpinIsStoredWithItsStake) {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
    Slot& slot = *testsupport::buildTestMachine(engine, 4).slot;
    engine.runFrame();
    slot.spinWaitForResult(false);
    engine.runFrames(30);
    auto stored = [&] { return decodeSpinRecord(engine.settings().getString("Test_spinInPlay")); };
    ASSERT_TRUE(stored().ok());
    EXPECT_EQ(stored().value().outcome, slot.spinOutcome);
    slot.supplyResultToSpin({{3, 3, 3}, {2, 2, 2}, {1, 1, 1}});
    ASSERT_TRUE(stored().ok());
    EXPECT_EQ(stored().value().outcome, slot.spinOutcome);
    EXPECT_EQ(stored().value().betPerLine * stored().value().linesPlayed, 1);
    for (int key = 0; key < 3; ++key) {
        std::vector<int> window(slot.spinOutcome[key].begin() + 1, slot.spinOutcome[key].end() - 1);
        EXPECT_EQ(window, std::vector<int>(3, 3 - key));
    }
    testsupport::runUntilRest(engine, slot);
    for (int key = 0; key < 3; ++key) EXPECT_EQ(testsupport::reelColumn(slot, key), slot.spinOutcome[key]);
    EXPECT_FALSE(engine.settings().hasKey("Test_spinInPlay"));
}

}  // namespace
}  // namespace core
