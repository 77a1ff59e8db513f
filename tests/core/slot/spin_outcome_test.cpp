#include <gtest/gtest.h>

#include <deque>

#include "core/slot_reel.h"
#include "core/spin_outcome.h"
#include "core/support/test_machine.h"

namespace core {
namespace {

// Points handed out in order; each draw takes the next. With weights of 1 a point p names symbol p - 1.
struct ScriptedPoints {
    std::deque<std::uint32_t> points;
    int taken = 0;

    DrawPoint source() {
        return [this](int) {
            ++taken;
            std::uint32_t point = points.front();
            points.pop_front();
            return point;
        };
    }
};

// Weights 1 for each symbol on every reel: running totals 1, 2, 3, ...
std::vector<std::vector<int>> evenTotals(const Slot& slot) {
    std::vector<int> totals;
    for (std::size_t symbol = 0; symbol < slot.symbolTemplates.size(); ++symbol) {
        totals.push_back(static_cast<int>(symbol) + 1);
    }
    return std::vector<std::vector<int>>(static_cast<std::size_t>(slot.numberOfReels), totals);
}

struct SpinOutcomeTest : testing::Test {
    engine::Engine engine;

    // Two reels of three rows (indent 0 unless asked), six symbols.
    Slot& machine(const std::function<void(Slot&)>& configure = {}) {
        return *testsupport::buildTestMachine(engine, 6, [&](Slot& slot) {
                    slot.numberOfReels = 2;
                    slot.reelHeight = 3;
                    slot.reelIndent = 0;
                    slot.symbolInfo.resize(6);
                    if (configure) configure(slot);
                }).slot;
    }
};

TEST_F(SpinOutcomeTest, DrawsReelByReelEachColumnTopRowFirst) {
    Slot& slot = machine();
    ScriptedPoints script{{1, 2, 3, 4, 5, 6}};
    SpinOutcome outcome = drawSpinOutcome(slot, evenTotals(slot), script.source());
    EXPECT_EQ(outcome, (SpinOutcome{{0, 1, 2}, {3, 4, 5}}));
}

TEST_F(SpinOutcomeTest, CapsAreCountedInThisSpinsGridAlone) {
    // Symbol 0 at most once a reel and twice in all: its third copy is refused on the second reel too.
    Slot& slot = machine([](Slot& s) {
        s.symbolInfo[0].clampPerReel = 1;
        s.symbolInfo[0].clampTotal = 2;
        s.numberOfReels = 3;
    });
    ScriptedPoints script{{1, 1, 2, 3, /* reel 2 */ 1, 4, 5, /* reel 3 */ 1, 2, 3, 4}};
    SpinOutcome outcome = drawSpinOutcome(slot, evenTotals(slot), script.source());
    EXPECT_EQ(outcome, (SpinOutcome{{0, 1, 2}, {0, 3, 4}, {1, 2, 3}}));
    EXPECT_EQ(script.taken, 11);
}

TEST_F(SpinOutcomeTest, SuppliedPlacesTakeNoDrawAndCountAgainstTheCapsFromTheStart) {
    // A window of one row between indents: the supplied symbol 0 stands in row 1 of reel 1.
    Slot& slot = machine([](Slot& s) {
        s.reelIndent = 1;
        s.symbolInfo[0].clampPerReel = 1;
    });
    SuppliedResult supplied{{0}, {-1}};
    // Row 0 of reel 1 draws 0 first: refused beside the supplied copy below it.
    ScriptedPoints script{{1, 2, 3, /* reel 2 */ 4, 5, 6}};
    SpinOutcome outcome = drawSpinOutcome(slot, evenTotals(slot), script.source(), &supplied);
    EXPECT_EQ(outcome, (SpinOutcome{{1, 0, 2}, {3, 4, 5}}));
    EXPECT_EQ(script.taken, 6);
}

TEST_F(SpinOutcomeTest, ADrawnBottomPieceTakesItsChainIntoTheRowsAboveUpToASuppliedPlace) {
    // Chain 3 (bottom) -> 4 (mid) -> 5 (top).
    Slot& slot = machine([](Slot& s) {
        s.reelHeight = 4;
        s.reelIndent = 1;
        s.symbolInfo[3] = {.link = 4, .linked = true, .linkPosition = LinkPosition::Bottom};
        s.symbolInfo[4] = {.link = 5, .linked = true, .linkPosition = LinkPosition::Mid};
        s.symbolInfo[5] = {.linked = true, .linkPosition = LinkPosition::Top};
    });
    // Reel 1: the bottom piece drawn in the last row completes above it. Reel 2: a supplied symbol in window
    // row 0 (column row 1) stops the chain of the bottom piece below it after its mid piece.
    SuppliedResult supplied{{-1, -1}, {1, -1}};
    ScriptedPoints script{{1, 2, 3, 4, /* reel 2 */ 1, 2, 4}};
    SpinOutcome outcome = drawSpinOutcome(slot, evenTotals(slot), script.source(), &supplied);
    EXPECT_EQ(outcome, (SpinOutcome{{0, 5, 4, 3}, {0, 1, 4, 3}}));
}

TEST_F(SpinOutcomeTest, OverlayPutsOnlyTheNamedWindowPlacesOverTheOutcome) {
    Slot& slot = machine([](Slot& s) { s.reelIndent = 1; });
    SpinOutcome outcome{{0, 1, 2}, {3, 4, 5}};
    overlaySupplied(slot, {{-1}, {0}}, outcome);
    EXPECT_EQ(outcome, (SpinOutcome{{0, 1, 2}, {3, 0, 5}}));
}

// However long the reels turn before the player stops them, and however anticipation lengthens them, they rest on
// the outcome drawn when the spin started.
TEST(SpinOutcomeOnReels, TheReelsRestOnTheOutcomeWhenStoppedAtAnyFrame) {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
    constexpr int BONUS = 1;
    Slot& slot = *testsupport::buildTestMachine(engine, 3, [](Slot& s) {
                      s.numberOfReels = 4;
                      s.lines = {{{1, 1, 1, 1}}};
                      s.symbolSets = {{SetsType::scatter, {BONUS}}};
                      s.setPays = {{{0, 5, 20, 50}, {false, true, true, true}}};
                      s.symbolSetNames = {"Bonus"};
                  }).slot;
    engine.runFrame();
    // Bonuses on the first two reels: the later reels are lengthened while they turn, or in their final step.
    const SuppliedResult bonuses{{BONUS, -1, -1}, {-1, BONUS, -1}, {-1, -1, -1}, {-1, -1, -1}};
    for (int stopAt = 0; stopAt < 90; stopAt += 3) {
        SCOPED_TRACE(stopAt);
        slot.spinWithResult(bonuses, true);
        engine.runFrames(stopAt);
        slot.spin(true);
        testsupport::runUntilRest(engine, slot);
        for (int key = 0; key < 4; ++key) EXPECT_EQ(testsupport::reelColumn(slot, key), slot.spinOutcome[key]) << key;
        slot.setState(SlotState::ready);
    }
}

}  // namespace
}  // namespace core
