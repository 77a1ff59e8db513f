// Showing pooled wins makes no heap allocation once the first pass has been shown.
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "wins/display/display_world.h"

namespace wins {
namespace {

TEST(WinDisplayAllocation, PooledWinsWithoutLineboxesAllocateNothingAfterTheFirstPass) {
    DisplayWorld world([](core::Slot& slot) { slot.lineboxTemplate = nullptr; });
    // The recorder's handlers build texts; only the display is measured here.
    world.recorder.reset();
    world.play({world.lineWin(0, 3, 10), world.lineWin(2, 5, 20), world.scatterWin({{0, 2}, {2, 0}, {4, 1}}, 5)});
    // One whole pass brings every list the marks move through to its working size.
    world.engine.runFrames(31);
    ASSERT_EQ(world.wins->winDisplayCount, 1);

    testsupport::AllocationCounter counter;
    world.engine.runFrames(60);
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(world.wins->winDisplayCount, 3);
}

}  // namespace
}  // namespace wins
