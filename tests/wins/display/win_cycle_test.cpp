// The timing of the win display, frame by frame under a fixed 0.25 s step.
#include <gtest/gtest.h>

#include "wins/display/display_world.h"

namespace wins {
namespace {

using Timeline = std::vector<std::string>;

// Frames count on from the same play call, so two runs can be joined without renumbering.
Timeline joined(Timeline first, const Timeline& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A single win wraps after every showing, so each repeat is preceded by a cycle event and just the
// first showing carries true. The rhythm is ten frames: marked from f1 to f6, bare from f7 to f10,
// marked again in f11.
TEST(WinCycle, OneWinIsShownHiddenAndShownAgainAfterEachPass) {
    DisplayWorld world;
    world.play({world.lineWin(2, 3, 50)});
    Timeline first = world.run(7);
    // Marks are cleared in frame 7: the timer reaches exactly 1 s in frame 5 and is not yet past it in frame 6.
    EXPECT_TRUE(world.wins->isBetweenWins());
    Timeline rest = world.run(14);
    EXPECT_EQ(joined(first, rest), (Timeline{
                                       "f1 OnLineWinDisplayed 50 true",
                                       "f1 marks 3+2",
                                       "f7 OnBeginDelayBetweenLineWinDisplayed 50",
                                       "f7 marks 0+0",
                                       "f11 OnWinDisplayedCycle 1",
                                       "f11 OnLineWinDisplayed 50 false",
                                       "f11 marks 3+2",
                                       "f17 OnBeginDelayBetweenLineWinDisplayed 50",
                                       "f17 marks 0+0",
                                       "f21 OnWinDisplayedCycle 2",
                                       "f21 OnLineWinDisplayed 50 false",
                                       "f21 marks 3+2",
                                   }));
    // Frame 21 has just shown the win again, so the pause between wins is over.
    EXPECT_FALSE(world.wins->isBetweenWins());
}

// The cycle event waits for the list to wrap, so three wins give one event after thirty frames.
// Matched reels get winboxes and the remaining reels of the line get lineboxes, which makes 3+2,
// 4+1 and 5+0 on five reels.
TEST(WinCycle, ThreeWinsAreFirstLoopUntilTheCycleEventBeforeTheFourthDisplay) {
    DisplayWorld world;
    world.play({world.lineWin(0, 3, 10), world.lineWin(1, 4, 20), world.lineWin(2, 5, 30)});
    EXPECT_EQ(world.run(31), (Timeline{
                                 "f1 OnLineWinDisplayed 10 true",
                                 "f1 marks 3+2",
                                 "f7 OnBeginDelayBetweenLineWinDisplayed 10",
                                 "f7 marks 0+0",
                                 "f11 OnLineWinDisplayed 20 true",
                                 "f11 marks 4+1",
                                 "f17 OnBeginDelayBetweenLineWinDisplayed 20",
                                 "f17 marks 0+0",
                                 "f21 OnLineWinDisplayed 30 true",
                                 "f21 marks 5+0",
                                 "f27 OnBeginDelayBetweenLineWinDisplayed 30",
                                 "f27 marks 0+0",
                                 "f31 OnWinDisplayedCycle 1",
                                 "f31 OnLineWinDisplayed 10 false",
                                 "f31 marks 3+2",
                             }));
    EXPECT_EQ(world.wins->currentWin, world.compute->lineResultData[0].get());
}

// The pause is asked for in f3, while the first win is shown. Without it the second win would
// appear in f11; the next run goes on to f30 to show that it does not.
TEST(WinCycle, APauseAskedForDuringAWinHoldsAfterItUntilResumed) {
    DisplayWorld world;
    world.play({world.lineWin(0, 3, 10), world.lineWin(1, 4, 20)});
    world.run(3);
    world.wins->pauseWins();
    // The win shown completes its time and is cleared; then the cycle holds with nothing marked.
    EXPECT_EQ(world.run(27), (Timeline{"f7 OnBeginDelayBetweenLineWinDisplayed 10", "f7 marks 0+0"}));
    // Being suspended is a state of its own and does not count as between wins, although nothing
    // is marked.
    EXPECT_EQ(world.wins->playingstate, PlayingWinsState::suspended);
    EXPECT_FALSE(world.wins->isBetweenWins());

    // Resuming goes on with the second win and does not restart the list. The first pass is still
    // running, so its flag is true.
    world.wins->resumeWins();
    // Frame 31 returns to the pause between wins, which then runs its whole 0.5 s.
    EXPECT_EQ(world.run(5), (Timeline{"f35 OnLineWinDisplayed 20 true", "f35 marks 4+1"}));
}

// The reset falls in f33, in the middle of a showing that would otherwise last until f37. It has
// to undo the marks, the paylines, the current win and the record of passes.
TEST(WinCycle, AResetDuringADisplayClearsItsMarksAtOnceAndStartsOverFromTheFirstWin) {
    DisplayWorld world;
    world.play({world.lineWin(0, 3, 10), world.lineWin(1, 4, 20), world.lineWin(2, 5, 30)});
    // Into the second pass: the first win is shown again from frame 31.
    world.run(33);
    ASSERT_TRUE(world.wins->cycled);
    // Switches paylines on, so that the reset has some to hide.
    world.lines->displayLines(3);
    // Both lists are copied because the reset empties them and the boxes are inspected afterwards.
    std::vector<engine::SceneObject*> winboxes = world.wins->winboxes;
    std::vector<engine::SceneObject*> lineboxes = world.wins->lineboxes;
    ASSERT_EQ(winboxes.size(), 3U);
    ASSERT_EQ(lineboxes.size(), 2U);

    world.wins->reset();
    EXPECT_TRUE(world.wins->winboxes.empty());
    EXPECT_TRUE(world.wins->lineboxes.empty());
    // Winboxes are pooled: they go back, inactive, under the pool container.
    for (engine::SceneObject* winbox : winboxes) {
        EXPECT_FALSE(winbox->activeSelf());
        EXPECT_EQ(winbox->parent(), world.slot->poolWinboxContainer);
    }
    // Lineboxes do not return to a pool. They are hidden at once and their destruction is still
    // pending, so they can be examined here.
    for (engine::SceneObject* linebox : lineboxes) {
        EXPECT_FALSE(linebox->activeSelf());
        EXPECT_TRUE(linebox->isDestroyPending());
    }
    for (engine::SceneObject* line : world.lines->lineRenderers) EXPECT_FALSE(line->activeSelf());
    EXPECT_EQ(world.wins->currentWin, nullptr);

    // A first pass again, and the count of passes starts over: the next wrap reports 1.
    EXPECT_EQ(world.run(31), (Timeline{
                                 "f34 OnLineWinDisplayed 10 true",
                                 "f34 marks 3+2",
                                 "f40 OnBeginDelayBetweenLineWinDisplayed 10",
                                 "f40 marks 0+0",
                                 "f44 OnLineWinDisplayed 20 true",
                                 "f44 marks 4+1",
                                 "f50 OnBeginDelayBetweenLineWinDisplayed 20",
                                 "f50 marks 0+0",
                                 "f54 OnLineWinDisplayed 30 true",
                                 "f54 marks 5+0",
                                 "f60 OnBeginDelayBetweenLineWinDisplayed 30",
                                 "f60 marks 0+0",
                                 "f64 OnWinDisplayedCycle 1",
                                 "f64 OnLineWinDisplayed 10 false",
                                 "f64 marks 3+2",
                             }));
}

// An empty list keeps the ten-frame rhythm: a delay begins in f7 and in f17, while f11 brings
// neither a display nor a cycle event.
TEST(WinCycle, WithoutWinsTheTimersStillRunAndTheDelayCarriesNoWin) {
    DisplayWorld world;
    world.play({});
    EXPECT_EQ(world.run(17), (Timeline{"f7 OnBeginDelayBetweenLineWinDisplayed none",
                                       "f17 OnBeginDelayBetweenLineWinDisplayed none"}));
    EXPECT_EQ(world.wins->currentWin, nullptr);
}

// Frame numbers go on while the timer stands still. With 20 frozen frames after f3, the clearing
// moves from f7 to f27.
TEST(WinCycle, FreezesWhileTheMachineIsNotPlayingWins) {
    DisplayWorld world;
    world.play({world.lineWin(2, 3, 50)});
    world.run(3);
    world.slot->setState(core::SlotState::ready);
    // Nothing moves and the marks stay.
    EXPECT_EQ(world.run(20), Timeline{});
    EXPECT_EQ(world.wins->winboxes.size(), 3U);

    // Entering the state again resumes the same showing, so no second display event appears for
    // this win.
    world.slot->setState(core::SlotState::playingwins);
    // The timer stood at 0.5 s; three more frames bring it past 1 s.
    EXPECT_EQ(world.run(4), (Timeline{"f27 OnBeginDelayBetweenLineWinDisplayed 50", "f27 marks 0+0"}));
}

}  // namespace
}  // namespace wins
