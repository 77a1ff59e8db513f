#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/support/test_machine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace core {
namespace {

using testsupport::buildTestMachine;
using testsupport::reelColumn;
using testsupport::runUntilRest;

// Gives every test a fresh engine with a fixed step of 1/60 second, so that the length of a spin
// in frames does not depend on the speed of the computer.
struct ReelDrawTest : testing::Test {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
    void SetUp() override { engine::Random::initState(11); }

    // Spins the machine count times and calls check after every spin.
    template <typename Check>
    void spinRepeatedly(Slot& slot, int count, Check check) {
        for (int i = 0; i < count; ++i) {
            slot.spin(true);
            runUntilRest(engine, slot);
            // An ASSERT that fails inside check leaves only check; the remaining spins still run.
            check();
        }
    }
};

TEST_F(ReelDrawTest, RunningTotalsPickSymbolsByWeight) {
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) { s.symbolFrequencies = {1, 0, 3}; }).slot;
    SlotReel& reel = *slot.reels[0];
    // Points run from 1 to 4: point 1 picks symbol 0 and points 2 to 4 pick symbol 2. Symbol 1
    // adds nothing to the total, so no point falls to it.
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
                      // One weight per reel for symbol 1, while symbol 0 keeps its common weight
                      // of 1. The totals on the three reels thus end at 1 + 0, 1 + 5 and 1 + 9.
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
                      // The capped symbol gets by far the largest weight, so the draws press
                      // against its caps all the time.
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
    // Symbol 1 has a total cap of 2 but no per-reel cap, so seeing more than two at some rest
    // proves that its total cap was ignored.
    EXPECT_GT(mostUncapped, 2);
}

TEST_F(ReelDrawTest, AChainEntersBottomFirstAndItsPiecesFollowWhateverTheirWeights) {
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) {
                      // The middle and top pieces carry a hundred times the weight of the others,
                      // so one entering on its own would soon show up.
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
    // The column drawn while building may have ended inside a chain, and the first draw would then
    // continue it. Symbol 0 is not linked, so the loop starts outside any chain.
    reel.lastSelected = 0;
    int chains = 0;
    for (int i = 0; i < 2000; ++i) {
        int drawn = reel.getSymbol();
        ASSERT_NE(drawn, 2) << "a mid piece entered on its own";
        ASSERT_NE(drawn, 3) << "a top piece entered on its own";
        if (drawn != 1) continue;
        ++chains;
        // These two draws belong to the chain just begun, so pieces 2 and 3 never reach the
        // assertions above in a correct run.
        EXPECT_EQ(reel.getSymbol(), 2);
        EXPECT_EQ(reel.getSymbol(), 3);
    }
    // Only symbols 0 and 1 can enter, with equal weights, so about half of the 2000 rounds should
    // start a chain.
    EXPECT_GT(chains, 500);
}

// Refusals used to pile up until the reel took the refused symbol anyway; now no weight makes a refused symbol land.
TEST_F(ReelDrawTest, RefusedSymbolsNeverLandHoweverMuchWeightTheyHold) {
    struct Case {
        const char* name;
        std::function<void(Slot&)> configure;
        // The most copies of symbol 0 a reel may show.
        int mostOnAReel;
    };
    const Case cases[] = {
        {"a symbol capped at one per reel",
         [](Slot& s) {
             // Once the single copy stands on the reel, about one try in 200 million would pick
             // the other symbol, far too few for plain repetition.
             s.symbolFrequencies = {200'000'000, 1};
             s.symbolInfo.resize(2);
             s.symbolInfo[0].clampPerReel = 1;
         },
         1},
        {"an inactive symbol",
         [](Slot& s) {
             // Together with the weight of 1 this makes 2147483646, the largest total a draw
             // takes, so the running totals are not cut.
             s.symbolFrequencies = {2'147'483'645, 1};
             s.symbolInfo.resize(2);
             s.symbolInfo[0].active = false;
         },
         0},
        {"a top chain piece",
         [](Slot& s) {
             s.symbolFrequencies = {2'000'000'000, 1};
             s.symbolInfo.resize(2);
             s.symbolInfo[0].linked = true;
             s.symbolInfo[0].linkPosition = LinkPosition::Top;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one engine, so each machine is built under its own name.
        Slot& slot = *buildTestMachine(engine, 2, c.configure, c.name).slot;
        auto check = [&] {
            for (int key = 0; key < slot.numberOfReels; ++key) {
                std::vector<int> column = reelColumn(slot, key);
                ASSERT_EQ(column.size(), 5U);
                ASSERT_LE(std::count(column.begin(), column.end(), 0), c.mostOnAReel) << "reel " << key + 1;
            }
        };
        // The columns filled while building have to obey the limits too, before any spin.
        check();
        spinRepeatedly(slot, 3, check);
    }
}

TEST_F(ReelDrawTest, WhenRepeatsFailTheAcceptableSymbolsComeByTheirWeights) {
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) {
                      // Acceptable symbols hold 4 of 2000000004 points, so repeated tries
                      // practically never reach them. The result therefore shows how the reel
                      // chooses among the acceptable symbols alone.
                      s.symbolFrequencies = {2'000'000'000, 1, 3};
                      s.symbolInfo.resize(3);
                      s.symbolInfo[0].active = false;
                  }).slot;
    SlotReel& reel = *slot.reels[0];
    std::map<int, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        int symbol = reel.getSymbol();
        ASSERT_NE(symbol, 0);
        ++drawn[symbol];
    }
    // Seed 11, 4000 draws: 1 : 3 within four standard deviations (0.027).
    EXPECT_NEAR(drawn[1] / 4000.0, 0.25, 0.027);
}

// The draw of plain repetition: every point from the source until a symbol is accepted.
int repeatUntilAccepted(const Slot& slot, const SlotReel& reel, MersenneTwister& source) {
    while (true) {
        auto point = static_cast<int>(source.NextUInt32(1, static_cast<std::uint32_t>(reel.totalFrequency) + 1));
        const std::vector<int>& totals = reel.cumulativeFrequencyList;
        auto found = std::lower_bound(totals.begin(), totals.end(), point);
        if (found == totals.end()) continue;
        auto candidate = static_cast<int>(found - totals.begin());
        const SlotSymbolInfo& info = slot.symbolInfo[static_cast<std::size_t>(candidate)];
        bool capped = info.clampPerReel >= 1 &&
                      (reel.getSymbolCountCurrentlyOnReel(candidate) >= info.clampPerReel ||
                       (info.clampTotal >= 1 && slot.getSymbolCountCurrentlyTotal(candidate) >= info.clampTotal));
        if (info.active && !capped) return candidate;
    }
}

// Where one of the first tries succeeds, the reel draws what repetition draws from its presentation source.
TEST_F(ReelDrawTest, DrawsThatSucceedWithinTheFirstTriesAreThoseOfPlainRepetition) {
    // A third of the weight is refused: an inactive symbol, and a capped one the reel already shows.
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) {
                      s.symbolFrequencies = {6, 2, 2, 2};
                      s.symbolInfo.resize(4);
                      s.symbolInfo[1].active = false;
                      s.symbolInfo[3].clampPerReel = 1;
                  }).slot;
    testsupport::setStandingSymbols(slot, {{0, 3, 2, 0, 0}});
    SlotReel& reel = *slot.reels[0];
    std::vector<int> drawn;
    std::vector<int> repeated;
    slot.presentationRandom = MersenneTwister(3);
    for (int i = 0; i < 3000; ++i) drawn.push_back(reel.getSymbol());
    MersenneTwister reference(3);
    for (int i = 0; i < 3000; ++i) repeated.push_back(repeatUntilAccepted(slot, reel, reference));
    EXPECT_EQ(drawn, repeated);
}

TEST_F(ReelDrawTest, AReelWithNothingToDrawStaysFullAndSaysSoOnce) {
    struct Case {
        const char* name;
        std::function<void(Slot&)> configure;
    };
    const Case cases[] = {
        // Two symbols capped at one each cannot fill a reel of five rows.
        {"caps that cannot fill the reel",
         [](Slot& s) {
             s.symbolInfo.resize(2);
             s.symbolInfo[0].clampPerReel = 1;
             s.symbolInfo[1].clampPerReel = 1;
         }},
        {"no active symbol",
         [](Slot& s) {
             s.symbolInfo.resize(2);
             s.symbolInfo[0].active = false;
             s.symbolInfo[1].active = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CapturingLogSink log;
        // Capturing starts before the machine is built, so a message written during the first
        // filling of the reels is counted as well.
        engine::ScopedLogSink capture(log);
        Slot& slot = *buildTestMachine(engine, 2, c.configure, c.name).slot;
        spinRepeatedly(slot, 2, [&] {
            // The column must stay full even where no symbol is allowed, because a reel with gaps
            // would break its length of five.
            for (int key = 0; key < slot.numberOfReels; ++key) EXPECT_EQ(reelColumn(slot, key).size(), 5U);
        });
        for (int reel = 1; reel <= slot.numberOfReels; ++reel) {
            std::string text = "Reel " + std::to_string(reel) + " has no symbol it may draw";
            // The count covers the building and both spins, so a reel that repeats the message on
            // a later draw fails here.
            EXPECT_EQ(std::count_if(log.entries().begin(), log.entries().end(),
                                    [&](const engine::CapturingLogSink::Entry& entry) {
                                        return entry.message.find(text) != std::string::npos;
                                    }),
                      1);
        }
    }
}

TEST_F(ReelDrawTest, RunningTotalsStopAtTheLargestSumADrawTakes) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    Slot& slot = *buildTestMachine(engine, 3, [](Slot& s) {
                      s.symbolFrequencies = {2'000'000'000, 2'000'000'000, 5};
                  }).slot;
    SlotReel& reel = *slot.reels[0];
    // The second sum would be 4000000000, so it stops at 2147483646 and symbol 1 keeps only
    // 147483646 of its weight. Symbol 2 adds nothing after that and can no longer be picked by a
    // point.
    EXPECT_EQ(reel.cumulativeFrequencyList, (std::vector<int>{2'000'000'000, 2'147'483'646, 2'147'483'646}));
    // One below the largest int, so the exclusive upper bound of a draw, this total plus 1, still
    // fits without overflow.
    EXPECT_EQ(reel.totalFrequency, 2'147'483'646);
    // The message names the symbol at which the sum first went over the limit.
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "add up to more than 2147483646; symbol 1"));
}

}  // namespace
}  // namespace core
