/*
 * Checks how a machine stocks, hands out, takes back and releases its pooled symbols and winboxes.
 * Copies leave a pool list at the front and come back at the end, parked inactive under a
 * container object. Disabling the machine or its controller releases the pools and enabling builds
 * them again, while the reels and the win display may still be at work. The later tests therefore
 * hold weak references across the disabling and count the pool lists after the enabling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "core/support/test_machine.h"
#include "engine/draw/sprite_renderer.h"
#include "wins/slot_wins.h"

namespace core {
namespace {

using testsupport::buildTestMachine;

// Sums the list lengths, so it gives the number of parked copies only while no two entries share a
// list, as neighbouring winbox entries can.
std::size_t idleSymbols(const Slot& slot) {
    std::size_t idle = 0;
    for (const auto& list : slot.pool) idle += list->size();
    return idle;
}

// Makes a template with a 100 by 100 sprite, used both as a symbol background and as a winbox.
engine::SceneObject& boxTemplate(engine::Engine& engine, const std::string& name) {
    engine::SceneObject& box = engine.resources().createTemplate(name);
    box.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::fromSize(name, 100, 100);
    return box;
}

TEST(SymbolPool, HoldsACopyOfEverySymbolForEveryPlaceLessThoseOnTheReels) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 4, [](Slot& s) {
                      s.numberOfReels = 5;
                      s.reelHeight = 3;
                      s.lines = {{{1, 1, 1, 1, 1}}};
                  }).slot;
    ASSERT_EQ(slot.pool.size(), 4U);
    // Five reels of three rows make 15 places. Four symbols with 15 copies each give 60, and the
    // 15 standing on the reels leave 45 idle.
    EXPECT_EQ(idleSymbols(slot), 4U * 15U - 15U);
    EXPECT_EQ(slot.poolContainer->name(), "_SymbolPool");
    EXPECT_EQ(slot.poolContainer->parent(), &slot.object());
    for (std::size_t i = 0; i < slot.pool.size(); ++i) {
        for (engine::SceneObject* idle : *slot.pool[i]) {
            EXPECT_FALSE(idle->activeSelf());
            // The position of a list in the pool is the symbol index of every copy in it, which is
            // what lets a returned symbol find its list again.
            EXPECT_EQ(idle->getComponent<SlotSymbol>()->symbolIndex, static_cast<int>(i));
        }
    }
}

TEST(SymbolPool, HandsOutFirstBackFirstOutAndAnnouncesReturnsBeforeParking) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 2).slot;
    engine::SceneObject* a = slot.getSymbolFromPool(0);
    engine::SceneObject* b = slot.getSymbolFromPool(0);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->parent(), nullptr);
    // Puts the copy on a reel so that the handler below can tell whether the return is announced
    // before the copy is moved away.
    a->setParent(&slot.reels[0]->object());

    bool sawItOnTheReel = false;
    auto id = Slot::OnSymbolReturningToPool.add([&](engine::SceneObject* symbol) {
        sawItOnTheReel = symbol == a && symbol->activeSelf() && symbol->parent() == &slot.reels[0]->object();
    });
    slot.returnSymbolToPool(a);
    // Must come before b is returned, since the handler would run again and overwrite the flag
    // with false. The event is also shared by all machines and the handler refers to locals of
    // this test, so it may not stay registered.
    Slot::OnSymbolReturningToPool.remove(id);
    slot.returnSymbolToPool(b);
    EXPECT_TRUE(sawItOnTheReel);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), slot.poolContainer);

    std::vector<engine::SceneObject*>& list = *slot.pool[0];
    // Returns append to the list, so a and b lie at its end in the order they came back.
    EXPECT_EQ(list[list.size() - 2], a);
    EXPECT_EQ(list.back(), b);
    // Drain the list: the returned copies come out last, a before b.
    std::vector<engine::SceneObject*> order;
    while (!list.empty()) order.push_back(slot.getSymbolFromPool(0));
    EXPECT_EQ(order[order.size() - 2], a);
    EXPECT_EQ(order.back(), b);
    // An empty list makes one more copy rather than failing.
    engine::SceneObject* extra = slot.getSymbolFromPool(0);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->getComponent<SlotSymbol>()->symbolIndex, 0);
}

TEST(SymbolPool, CopiesCarryTheirBackgroundWhereOneIsGiven) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 3, [&](Slot& s) {
                      // Two entries for three symbols: a null entry and a missing one both mean
                      // that the symbol has no background.
                      s.symbolBgTemplates = {&boxTemplate(engine, "bg0"), nullptr};
                  }).slot;
    EXPECT_EQ(slot.pool[0]->front()->childCount(), 1U);
    EXPECT_EQ(slot.pool[1]->front()->childCount(), 0U);
    EXPECT_EQ(slot.pool[2]->front()->childCount(), 0U);
    // The background lies beneath its symbol: one sorting order lower in the symbol's layer.
    const engine::SceneObject& symbol = *slot.pool[0]->front();
    const auto* symbolRenderer = symbol.getComponent<engine::SpriteRenderer>();
    const auto* backgroundRenderer = symbol.child(0).getComponent<engine::SpriteRenderer>();
    ASSERT_NE(symbolRenderer, nullptr);
    ASSERT_NE(backgroundRenderer, nullptr);
    EXPECT_EQ(backgroundRenderer->sortingLayerName, symbolRenderer->sortingLayerName);
    EXPECT_EQ(backgroundRenderer->sortingOrder, symbolRenderer->sortingOrder - 1);
}

TEST(WinboxPool, NeighboursWithOneTemplateShareAListOfTheLongestPayTable) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 5, [&](Slot& s) {
                      engine::SceneObject& shared = boxTemplate(engine, "box");
                      // Three neighbours share one template, one has none and the last has its
                      // own, which covers sharing, the empty list and a separate list.
                      s.winboxTemplates = {&shared, &shared, &shared, nullptr, &boxTemplate(engine, "other")};
                      s.setPays = {{{0, 2, 10}}, {{0, 0, 5, 20}}};
                  }).slot;
    ASSERT_EQ(slot.poolWinbox.size(), 5U);
    EXPECT_EQ(slot.poolWinbox[0], slot.poolWinbox[1]);
    EXPECT_EQ(slot.poolWinbox[1], slot.poolWinbox[2]);
    // The longest pay row has four entries, so the list holds four winboxes. They serve all three
    // sharing symbols; the count is not multiplied to twelve.
    EXPECT_EQ(slot.poolWinbox[0]->size(), 4U);
    EXPECT_TRUE(slot.poolWinbox[3]->empty());
    EXPECT_EQ(slot.poolWinbox[4]->size(), 4U);
    // Without a template there is nothing to copy, so callers must be ready for a null winbox.
    EXPECT_EQ(slot.getWinboxFromPool(3), nullptr);
}

TEST(WinboxPool, AReturnedWinboxJoinsTheListOfTheSymbolItMarkedAndIsParkedAway) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 2, [&](Slot& s) {
                      s.winboxTemplates = {&boxTemplate(engine, "box0"), &boxTemplate(engine, "box1")};
                      s.setPays = {{{0, 2}}};
                  }).slot;
    engine::SceneObject* winbox = slot.getWinboxFromPool(0);
    ASSERT_NE(winbox, nullptr);
    // The pay row has two entries, so two winboxes were made and one remains after the first is
    // taken.
    EXPECT_EQ(slot.poolWinbox[0]->size(), 1U);
    engine::SceneObject* symbol = slot.reels[0]->symbols[1];
    // Read from the symbol, not fixed, because which symbol stands there depends on the draw.
    int symbolIndex = symbol->getComponent<SlotSymbol>()->symbolIndex;
    // The parent symbol decides which list the winbox joins on its return, so it has to hang from
    // that symbol beforehand.
    winbox->setParent(symbol);

    slot.returnWinboxToPool(winbox, 0);
    EXPECT_EQ(slot.poolWinbox[static_cast<std::size_t>(symbolIndex)]->back(), winbox);
    EXPECT_FALSE(winbox->activeSelf());
    EXPECT_EQ(winbox->parent(), slot.poolWinboxContainer);
    EXPECT_EQ(slot.poolWinboxContainer->name(), "_SymbolWinboxPool");
    EXPECT_EQ(winbox->transform().position(), (engine::Vec3{0, 1000, 0}));
}

TEST(Pools, AreReleasedWhenTheMachineIsDisabled) {
    engine::Engine engine;
    Slot& slot = *buildTestMachine(engine, 2).slot;
    // A weak reference turns false once its object is destroyed, whereas a raw pointer could not
    // be tested after that.
    engine::WeakRef<engine::SceneObject> container(slot.poolContainer, slot.poolContainer->lifetime());
    engine::SceneObject* idle = slot.pool[0]->front();
    engine::WeakRef<engine::SceneObject> idleRef(idle, idle->lifetime());
    slot.object().setActive(false);
    // The checks come after a whole frame, so destruction need not be finished when setActive
    // returns.
    engine.runFrame();
    EXPECT_FALSE(container);
    EXPECT_FALSE(idleRef);
    // The lists themselves survive the release and are only emptied, so no pointer to a destroyed
    // copy stays in them.
    EXPECT_TRUE(slot.pool[0]->empty());
}

// One way of switching a machine off and on; the test below runs the same steps for each.
struct Toggle {
    const char* name;
    std::function<void(Slot&, bool)> set;
};

// The controller alone, and the machine's whole object (its reels with it).
const std::vector<Toggle> TOGGLES = {
    {"the controller", [](Slot& slot, bool on) { slot.setEnabled(on); }},
    {"the machine object", [](Slot& slot, bool on) { slot.object().setActive(on); }},
};

TEST(Pools, AMachineEnabledAgainBuildsItsPoolsAnewAndKeepsOneColumnPerReel) {
    for (const Toggle& toggle : TOGGLES) {
        engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
        Slot& slot = *buildTestMachine(engine, 3).slot;
        engine.runFrame();
        toggle.set(slot, false);
        engine.runFrame();
        toggle.set(slot, true);
        // No frame runs between enabling and this check, so the pools must be rebuilt within the
        // enabling call itself.
        ASSERT_NE(slot.poolContainer, nullptr) << toggle.name;
        // Three symbols with 15 copies each are all idle: the reels keep the symbols they already
        // show, so nothing is subtracted as it is after the first build.
        EXPECT_EQ(idleSymbols(slot), 3U * 15U) << toggle.name;
        for (auto& [key, reel] : slot.reels) EXPECT_EQ(reel->symbols.size(), 5U) << toggle.name << " reel " << key;

        for (int spin = 0; spin < 3; ++spin) {
            slot.spin(false);
            testsupport::runUntilRest(engine, slot);
            EXPECT_TRUE(slot.state == SlotState::ready || slot.state == SlotState::playingwins) << toggle.name;
        }
        // Three spins take in exactly three credits, so enabling the machine again must not make a
        // spin charge twice.
        EXPECT_EQ(slot.refs.credits->totalIn, 3) << toggle.name;
        for (auto& [key, reel] : slot.reels) {
            ASSERT_EQ(reel->symbols.size(), 5U) << toggle.name << " reel " << key;
            for (engine::SceneObject* symbol : reel->symbols) EXPECT_EQ(symbol->parent(), &reel->object());
        }
    }
}

TEST(Pools, AReelFinishingItsSpinWhileTheControllerIsDisabledLeavesNothingBehind) {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
    Slot& slot = *buildTestMachine(engine, 3).slot;
    engine.runFrame();
    slot.spin(false);
    // Two frames put the reels in motion, so the controller is disabled in the middle of a spin.
    engine.runFrames(2);
    std::vector<engine::WeakRef<engine::SceneObject>> standing;
    for (auto& [key, reel] : slot.reels) {
        // Taken before the disabling, because these symbols are expected to be destroyed while the
        // reels run on.
        for (engine::SceneObject* symbol : reel->symbols) standing.emplace_back(symbol, symbol->lifetime());
    }
    slot.setEnabled(false);
    // The reels go on stepping, handing symbols back to the released pool and asking it for new ones.
    engine.runFrames(300);
    for (auto& [key, reel] : slot.reels) EXPECT_EQ(reel->symbols.size(), 5U) << "reel " << key;
    // Symbols handed back to a released pool have to be destroyed; parking them would leave
    // objects that no list owns.
    for (const auto& symbol : standing) EXPECT_FALSE(symbol);
    slot.setEnabled(true);
    EXPECT_EQ(idleSymbols(slot), 3U * 15U);
}

TEST(Pools, WinsShownWhileTheControllerIsDisabledLeaveNoWinboxBehind) {
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
    Slot& slot = *buildTestMachine(engine, 2, [&](Slot& s) {
                      s.winboxTemplates = {&boxTemplate(engine, "box0"), &boxTemplate(engine, "box1")};
                      // Either symbol counts towards this set, and the third entry of its pay row
                      // gives 10 for three in a row, so the all-zero result below is sure to win.
                      s.symbolSets = {{SetsType::normal, {0, 1}, 0, true}};
                      s.setPays = {{{0, 0, 10}}};
                      s.symbolSetNames = {"Any"};
                  }).slot;
    engine.runFrame();
    slot.spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false);
    testsupport::runUntilRest(engine, slot);
    ASSERT_EQ(slot.state, SlotState::playingwins);
    engine.runFrames(2);
    const auto& display = *slot.getComponent<wins::SlotWins>();
    // Without a winbox on show, the loop over the weak references would pass without checking
    // anything.
    ASSERT_FALSE(display.winboxes.empty());
    std::vector<engine::WeakRef<engine::SceneObject>> shown;
    for (engine::SceneObject* winbox : display.winboxes) shown.emplace_back(winbox, winbox->lifetime());
    slot.setEnabled(false);
    // The display goes on through the wins, handing winboxes back to the released pool and taking new ones.
    engine.runFrames(600);
    for (const auto& winbox : shown) EXPECT_FALSE(winbox);
    slot.setEnabled(true);
    // Two templates with three winboxes each, after the pay row's three entries: the rebuilt lists
    // are full again.
    EXPECT_EQ(slot.poolWinbox[0]->size() + slot.poolWinbox[1]->size(), 2U * 3U);
}

}  // namespace
}  // namespace core
