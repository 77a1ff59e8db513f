/*
 * Builds the slot scene the theme tests share and supplies the windows, random states and handler
 * counts they steer and check it with. buildSandcoveScene has buildTestMachine create the machine,
 * with configureMachine filling in reels, symbols and pays, then adds the meter, the pots and, if
 * asked, the callbacks that are given both. The window helpers use the same reel and row constants
 * as the machine. Event handlers and the random generator are reached through static members, so
 * they are not tied to one scene.
 */
#include "theme/support/sandcove_scene.h"

#include <gtest/gtest.h>

#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/draw/animator.h"
#include "wins/slot_compute.h"

namespace testsupport {
namespace {

constexpr int REELS = 5;
constexpr int WINDOW_ROWS = 3;

void configureMachine(core::Slot& slot, const SceneOptions& options) {
    slot.numberOfReels = REELS;
    // Five rows less one indent row at the top and one at the bottom leave the three that
    // WINDOW_ROWS counts. reelsWithJackpots adds the same two rows, so these numbers change
    // together.
    slot.reelHeight = 5;
    slot.reelIndent = 1;
    slot.debugMode = options.debugMode;
    slot.lines = {{{1, 1, 1, 1, 1}}};
    // symbolInfo is indexed like symbolTemplates and must have its full length before piece writes
    // to entries 2 to 4.
    slot.symbolInfo.resize(slot.symbolTemplates.size());
    auto piece = [&slot](int index, core::LinkPosition position) {
        core::SlotSymbolInfo& info = slot.symbolInfo[static_cast<std::size_t>(index)];
        info.linked = true;
        info.linkName = "boat";
        info.linkPosition = position;
    };
    piece(BOAT_TOP, core::LinkPosition::Top);
    piece(BOAT_MID, core::LinkPosition::Mid);
    piece(BOAT_BOTTOM, core::LinkPosition::Bottom);
    slot.symbolSets = {{core::SetsType::normal, {SHELL}}, {core::SetsType::scatter, {JACKPOT}}};
    // symbolSets, setPays and symbolSetNames go together by position. A pay row is read at the
    // number of symbols less one: four jackpots take index 3, which is 2, and five take index 4,
    // which is 10.
    slot.setPays = {{{0, 0, 0, 0, 0}}, {{0, 0, 0, 2, 10, 10, 10, 3}}};
    slot.symbolSetNames = {"Shells", options.jackpotSetName};
    for (engine::SceneObject* symbol : slot.symbolTemplates) symbol->addComponent<engine::Animator>();
    slot.object().getComponent<core::SlotCredits>()->persistant = options.persistant;
}

}  // namespace

SandcoveScene buildSandcoveScene(engine::Engine& engine, const SceneOptions& options) {
    // The members are plain pointers into objects the engine holds, so the scene must not be used
    // after its engine is gone. callbacks stays null when withCallbacks is false.
    SandcoveScene scene;
    TestMachine machine = buildTestMachine(
        engine, 5, [&options](core::Slot& slot) { configureMachine(slot, options); }, "Sandcove");
    scene.slot = machine.slot;
    scene.credits = machine.object->getComponent<core::SlotCredits>();
    scene.compute = machine.object->getComponent<wins::SlotCompute>();
    scene.meter = &engine.createObject("XpMeter");
    scene.meter->transform().setLocalScale({0.7F, 1, 1});
    scene.leveling = &scene.meter->addComponent<theme::Leveling>();
    scene.leveling->xpMeter = scene.meter;
    scene.scatters = &engine.createObject("Jackpots").addComponent<theme::Scatters>();
    if (options.withCallbacks) {
        scene.callbacks = &machine.object->addComponent<theme::SandcoveCallbacks>();
        scene.callbacks->leveling = scene.leveling;
        scene.callbacks->scatters = scene.scatters;
    }
    return scene;
}

std::vector<std::vector<int>> windowWithJackpots(int jackpots) {
    std::vector<std::vector<int>> window(REELS, std::vector<int>(WINDOW_ROWS, SHELL));
    // Cells are numbered along each reel in turn: cell 4 is reel 1, row 1, so five jackpots fill
    // reel 0 and rows 0 and 1 of reel 1. A count above 15 fills the window, and 0 or less leaves
    // it all shells.
    for (int cell = 0; cell < jackpots && cell < REELS * WINDOW_ROWS; ++cell) {
        window[static_cast<std::size_t>(cell / WINDOW_ROWS)][static_cast<std::size_t>(cell % WINDOW_ROWS)] = JACKPOT;
    }
    return window;
}

std::vector<std::vector<int>> reelsWithJackpots(int jackpots) {
    std::vector<std::vector<int>> reels;
    for (std::vector<int> column : windowWithJackpots(jackpots)) {
        column.insert(column.begin(), SHELL);
        column.push_back(SHELL);
        reels.push_back(column);
    }
    return reels;
}

void spinOnto(engine::Engine& engine, core::Slot& slot, const std::vector<std::vector<int>>& window, bool freeSpin) {
    slot.spinWithResult(window, freeSpin);
    runUntilRest(engine, slot);
}

std::uint64_t stateWhose(const std::function<bool(engine::PseudoRandom&)>& accept) {
    // Each state gets a fresh generator and is returned as it was before the draws, so setting it
    // later replays the accepted ones. A predicate that accepts nothing keeps this loop running.
    for (std::uint64_t state = 1;; ++state) {
        engine::PseudoRandom generator;
        generator.setState(state);
        if (accept(generator)) return state;
    }
}

void holdPotsForOneFrame() {
    // Being static, the state is searched for once and then reused. It is chosen for the first
    // draw after this call alone, so another draw made in between would use it up.
    static const std::uint64_t held = stateWhose(
        [](engine::PseudoRandom& generator) { return generator.next(1, 10000) < theme::Scatters::GROWTH_THRESHOLD; });
    engine::Random::generator().setState(held);
}

std::map<std::string, std::size_t> handlerCounts() {
    using core::Slot;
    // The counts are class-wide and take in the handlers of other objects too, which is why
    // eventsListenedBy works with differences. An event left out of this list goes unseen there.
    return {
        {"OnSlotStateChangeTo", Slot::OnSlotStateChangeTo.handlerCount()},
        {"OnSlotStateChangeFrom", Slot::OnSlotStateChangeFrom.handlerCount()},
        {"OnSpinBegin", Slot::OnSpinBegin.handlerCount()},
        {"OnSpinInsufficentCredits", Slot::OnSpinInsufficentCredits.handlerCount()},
        {"OnReelLand", Slot::OnReelLand.handlerCount()},
        {"OnSpinSnap", Slot::OnSpinSnap.handlerCount()},
        {"OnSpinDone", Slot::OnSpinDone.handlerCount()},
        {"OnSpinDoneNoWins", Slot::OnSpinDoneNoWins.handlerCount()},
        {"OnBeginCreditWinCountOff", Slot::OnBeginCreditWinCountOff.handlerCount()},
        {"OnBeginCreditBonusCountOff", Slot::OnBeginCreditBonusCountOff.handlerCount()},
        {"OnCompletedCreditCountOff", Slot::OnCompletedCreditCountOff.handlerCount()},
        {"OnCompletedBonusCreditCountOff", Slot::OnCompletedBonusCreditCountOff.handlerCount()},
        {"OnLineWinComputed", Slot::OnLineWinComputed.handlerCount()},
        {"OnLineWinDisplayed", Slot::OnLineWinDisplayed.handlerCount()},
        {"OnBeginDelayBetweenLineWinDisplayed", Slot::OnBeginDelayBetweenLineWinDisplayed.handlerCount()},
        {"OnAllWinsComputed", Slot::OnAllWinsComputed.handlerCount()},
        {"OnLinkedSymbolLanded", Slot::OnLinkedSymbolLanded.handlerCount()},
        {"OnScatterSymbolHit", Slot::OnScatterSymbolHit.handlerCount()},
        {"OnScatterSymbolLanded", Slot::OnScatterSymbolLanded.handlerCount()},
        {"OnAnticipationScatterBegin", Slot::OnAnticipationScatterBegin.handlerCount()},
        {"OnWinDisplayedCycle", Slot::OnWinDisplayedCycle.handlerCount()},
        {"OnIncrementLinesPlayed", Slot::OnIncrementLinesPlayed.handlerCount()},
        {"OnDecrementLinesPlayed", Slot::OnDecrementLinesPlayed.handlerCount()},
        {"OnIncrementBetPerLine", Slot::OnIncrementBetPerLine.handlerCount()},
        {"OnDecrementBetPerLine", Slot::OnDecrementBetPerLine.handlerCount()},
        {"OnSymbolReturningToPool", Slot::OnSymbolReturningToPool.handlerCount()},
    };
}

std::vector<std::string> eventsListenedBy(engine::Component& component) {
    std::map<std::string, std::size_t> enabled = handlerCounts();
    // The component must arrive enabled and is left disabled; one that is already disabled gives
    // an empty list.
    component.setEnabled(false);
    std::map<std::string, std::size_t> disabled = handlerCounts();
    std::vector<std::string> listened;
    for (const auto& [event, count] : enabled) {
        // The counts are unsigned, so a count that rises on disabling fails here too: 2 - 3 wraps
        // to a huge number, far above 1.
        EXPECT_LE(count - disabled.at(event), 1U) << event;
        if (count > disabled.at(event)) listened.push_back(event);
    }
    return listened;
}

}  // namespace testsupport
