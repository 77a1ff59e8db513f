// Where the win display puts its winboxes and lineboxes, and what becomes of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/slot_symbol.h"
#include "engine/scene/weak_ref.h"
#include "support/vec_expect.h"
#include "wins/display/display_world.h"

namespace wins {
namespace {

// Each case is played twice, once with pooled and once with copied winboxes. Both cell lists are
// matched by position, so a case must name its cells in the order in which the display places the
// boxes.
struct MarkCase {
    const char* name;
    // A function, because the win is built from a world that exists only once the case runs.
    std::function<std::shared_ptr<SlotWinData>(const DisplayWorld&)> win;
    bool lineboxTemplate;
    // Places relabelled to symbol 2, which has no winbox template.
    std::vector<Cell> withoutWinbox;
    // A cell is reel, then row. lineWin(2, 3, 10) follows rows 0, 1, 2, 1, 0: its three matches
    // give winboxes on reels 0 to 2, and reels 3 and 4 get the lineboxes.
    std::vector<Cell> winboxes;
    std::vector<Cell> lineboxes;
};

// clang-format off
const MarkCase MARK_CASES[] = {
    {"a line win marks its run and lineboxes the rest of its payline",
     [](const DisplayWorld& w) { return w.lineWin(2, 3, 10); }, true, {}, {{0, 0}, {1, 1}, {2, 2}}, {{3, 1}, {4, 0}}},
    {"five matches on five reels leave no reel for a linebox",
     [](const DisplayWorld& w) { return w.lineWin(2, 5, 10); }, true, {},
     {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}, {}},
    {"without a linebox template no linebox is placed", [](const DisplayWorld& w) { return w.lineWin(1, 2, 10); },
     false, {}, {{0, 1}, {1, 1}}, {}},
    {"a scatter win marks each of its symbols, more than there are reels, and no payline",
     [](const DisplayWorld& w) { return w.scatterWin({{0, 0}, {0, 2}, {1, 1}, {2, 0}, {3, 2}, {4, 1}}, 10); }, true, {},
     {{0, 0}, {0, 2}, {1, 1}, {2, 0}, {3, 2}, {4, 1}}, {}},
    {"a symbol without a winbox template gets none while the rest is marked",
     [](const DisplayWorld& w) { return w.lineWin(2, 3, 10); }, true, {{1, 1}}, {{0, 0}, {2, 2}}, {{3, 1}, {4, 0}}},
};
// clang-format on

void expectOn(const DisplayWorld& world, const std::vector<engine::SceneObject*>& boxes,
              const std::vector<Cell>& cells) {
    // Guards the indexing below. A failure leaves only this helper, so the caller still checks its
    // other list.
    ASSERT_EQ(boxes.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        engine::SceneObject* symbol = world.symbolAt(cells[i]);
        // The parent is checked besides the position: a box merely lying over the symbol would not
        // do.
        EXPECT_EQ(boxes[i]->parent(), symbol);
        EXPECT_TRUE(boxes[i]->activeInHierarchy());
        testsupport::expectNear(boxes[i]->transform().position(), symbol->transform().position());
        testsupport::expectNear(boxes[i]->transform().lossyScale(), engine::Vec3::scale(BOX_SCALE, MACHINE_SCALE));
    }
}

TEST(WinMarks, GoOnTheWinningSymbolsAndTheRestOfThePaylineWithOrWithoutPool) {
    for (const MarkCase& c : MARK_CASES) {
        for (bool usePool : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (usePool ? ", pooled" : ", copied"));
            DisplayWorld world([&](core::Slot& slot) {
                slot.usePool = usePool;
                if (!c.lineboxTemplate) slot.lineboxTemplate = nullptr;
            });
            // Relabelling comes before play, so the display meets index 2 when it looks for a
            // winbox. The symbol object stays in its cell.
            for (Cell cell : c.withoutWinbox) {
                world.symbolAt(cell)->getComponent<core::SlotSymbol>()->symbolIndex = 2;
            }
            world.play({c.win(world)});
            world.run(1);
            expectOn(world, world.wins->winboxes, c.winboxes);
            expectOn(world, world.wins->lineboxes, c.lineboxes);
        }
    }
}

TEST(WinMarks, ReleasedWinboxesGoBackToTheirPoolParkedAndInactive) {
    DisplayWorld world;
    // A reference, so the sizes below follow the live list: 7 idle, 4 while three winboxes are
    // out, then 7 again.
    const core::Slot::PoolList& idle = *world.slot->poolWinbox[0];
    ASSERT_EQ(idle.size(), 7U);
    world.play({world.lineWin(2, 3, 10)});
    world.run(1);
    // A copy, because the display empties its own list when the win is cleared.
    std::vector<engine::SceneObject*> shown = world.wins->winboxes;
    EXPECT_EQ(idle.size(), 4U);

    world.run(6);
    EXPECT_TRUE(world.wins->winboxes.empty());
    EXPECT_EQ(idle.size(), 7U);
    for (engine::SceneObject* winbox : shown) {
        EXPECT_NE(std::find(idle.begin(), idle.end(), winbox), idle.end());
        EXPECT_FALSE(winbox->activeSelf());
        EXPECT_EQ(winbox->parent(), world.slot->poolWinboxContainer);
        testsupport::expectNear(winbox->transform().position(), {0, 1000, 0});
    }
}

TEST(WinMarks, LineboxesAndCopiedWinboxesAreDestroyedWhenTheWinIsCleared) {
    DisplayWorld world([](core::Slot& slot) { slot.usePool = false; });
    world.play({world.lineWin(2, 3, 10)});
    world.run(1);
    // Raw pointers would dangle once the boxes are destroyed; a weak reference can still be asked
    // and then gives null.
    std::vector<engine::WeakRef<engine::SceneObject>> shown;
    for (const auto* boxes : {&world.wins->winboxes, &world.wins->lineboxes}) {
        for (engine::SceneObject* box : *boxes) shown.emplace_back(box, box->lifetime());
    }
    // Three winboxes and two lineboxes, which also proves that the loop below has something to
    // check.
    ASSERT_EQ(shown.size(), 5U);

    world.run(6);
    for (const auto& box : shown) EXPECT_EQ(box.get(), nullptr);
    EXPECT_TRUE(world.wins->winboxes.empty());
    EXPECT_TRUE(world.wins->lineboxes.empty());
}

}  // namespace
}  // namespace wins
