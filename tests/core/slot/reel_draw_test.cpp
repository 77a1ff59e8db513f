#include <gtest/gtest.h>

#include <map>

#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/support/test_machine.h"
#include "engine/base/random.h"

namespace core {
namespace {

using testsupport::buildTestMachine;
using testsupport::reelColumn;
using testsupport::runUntilRest;

struct ReelDrawTest : testing::Test {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
    void SetUp() override { engine::Random::initState(11); }

    // Spins the machine count times and calls check after every spin.
    template <typename Check>
    void spinRepeatedly(Slot& slot, int count, Check check) {
        for (int i = 0; i < count; ++i) {
            slot.spin(true);
            runUntilRest(engine, slot);
            check();
        }
    }
};

TEST_F(ReelDrawTest, RunningTotalsPickSymbolsByWeight) {
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) { s.symbolFrequencies = {1, 0, 3}; }).slot;
    SlotReel& reel = *slot.reels[0];
    EXPECT_EQ(reel.cumulativeFrequencyList, (std::vector<int>{1, 1, 4}));
    std::map<int, int> drawn;
    for (int i = 0; i < 8000; ++i) ++drawn[reel.getSymbol()];
    // Seed 11, 8000 draws: a weight of 0 never comes; 1 : 3 within 5%.
    EXPECT_EQ(drawn.count(1), 0U);
    EXPECT_NEAR(drawn[0] / 8000.0, 0.25, 0.0125);
    EXPECT_NEAR(drawn[2] / 8000.0, 0.75, 0.0375);
}

TEST_F(ReelDrawTest, PerReelWeightsComeFromTheReelsOwnEntry) {
    Slot& slot = *buildTestMachine(engine, 2, [](Slot& s) {
                     s.symbolInfo.resize(2);
                     s.symbolInfo[1].perReelFrequency = true;
                     s.reelFrequencies = {FrequencyWrapper(3), FrequencyWrapper(3)};
                     s.reelFrequencies[1].freq = {0, 5, 9};
                 }).slot;
    EXPECT_EQ(slot.reels[0]->cumulativeFrequencyList, (std::vector<int>{1, 1}));
    EXPECT_EQ(slot.reels[1]->cumulativeFrequencyList, (std::vector<int>{1, 6}));
    EXPECT_EQ(slot.reels[2]->cumulativeFrequencyList, (std::vector<int>{1, 10}));
}

TEST_F(ReelDrawTest, PerReelAndTotalCapsHoldAtEveryRest) {
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) {
                     s.numberOfReels = 5;
                     s.lines = {{{1, 1, 1, 1, 1}}};
                     s.symbolFrequencies = {1, 1, 50};
                     s.symbolInfo.resize(3);
                     s.symbolInfo[2].clampPerReel = 1;
                     s.symbolInfo[2].clampTotal = 2;
                     // Without a per-reel cap the total cap does not apply.
                     s.symbolInfo[1].clampTotal = 2;
                 }).slot;
    int mostUncapped = 0;
    spinRepeatedly(slot, 40, [&] {
        for (int key = 0; key < 5; ++key) EXPECT_LE(slot.reels[key]->getSymbolCountCurrentlyOnReel(2), 1);
        EXPECT_LE(slot.getSymbolCountCurrentlyTotal(2), 2);
        mostUncapped = std::max(mostUncapped, slot.getSymbolCountCurrentlyTotal(1));
    });
    EXPECT_GT(mostUncapped, 2);
}

TEST_F(ReelDrawTest, AChainEntersBottomFirstAndItsPiecesFollowWhateverTheirWeights) {
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) {
                     s.symbolFrequencies = {1, 1, 100, 100};
                     s.symbolInfo.resize(4);
                     auto piece = [&](int index, LinkPosition position, int next) {
                         SlotSymbolInfo& info = s.symbolInfo[static_cast<std::size_t>(index)];
                         info.linked = true;
                         info.linkName = "boat";
                         info.linkPosition = position;
                         info.link = next;
                     };
                     piece(1, LinkPosition::Bottom, 2);
                     piece(2, LinkPosition::Mid, 3);
                     piece(3, LinkPosition::Top, 0);
                 }).slot;
    SlotReel& reel = *slot.reels[0];
    reel.lastSelected = 0;
    int chains = 0;
    for (int i = 0; i < 2000; ++i) {
        int drawn = reel.getSymbol();
        ASSERT_NE(drawn, 2) << "a mid piece entered on its own";
        ASSERT_NE(drawn, 3) << "a top piece entered on its own";
        if (drawn != 1) continue;
        ++chains;
        EXPECT_EQ(reel.getSymbol(), 2);
        EXPECT_EQ(reel.getSymbol(), 3);
    }
    EXPECT_GT(chains, 500);
}

}  // namespace
}  // namespace core
