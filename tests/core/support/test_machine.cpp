/*
 * Builds machines for tests, reads and sets the symbols standing on their reels, and steps the
 * engine until a spin is over. A machine comes either from code, through buildTestMachine and its
 * configure callback, or from a fixture file through loadFixtureMachine, which also runs a first
 * frame; after buildTestMachine the caller runs it.
 */
#include "core/support/test_machine.h"

#include <stdexcept>

#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "engine/draw/sprite_renderer.h"
#include "wins/machine_build.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"
#include "wins/slot_wins.h"

namespace testsupport {

TestMachine buildTestMachine(engine::Engine& engine, int symbolCount, const std::function<void(core::Slot&)>& configure,
                             const std::string& name) {
    engine::SceneObject& machine = engine.createObject(name);
    // Kept inactive while it is assembled, so that the components start up only with the final
    // settings.
    machine.setActive(false);
    auto& slot = machine.addComponent<core::Slot>();
    machine.addComponent<core::SlotCredits>();
    machine.addComponent<wins::SlotCompute>();
    machine.addComponent<wins::SlotWins>();
    machine.addComponent<wins::SlotLines>();
    for (int i = 0; i < symbolCount; ++i) {
        engine::SceneObject& symbol = engine.resources().createTemplate(name + "/symbol" + std::to_string(i));
        symbol.addComponent<engine::SpriteRenderer>().sprite =
            engine::Sprite::fromSize("s" + std::to_string(i), 100, 100);
        symbol.addComponent<core::SlotSymbol>().symbolIndex = i;
        slot.symbolTemplates.push_back(&symbol);
        slot.symbolFrequencies.push_back(1);
    }
    slot.debugMode = true;
    // The middle row comes first, so a bet on one line plays that row.
    slot.lines = {{{1, 1, 1}}, {{0, 0, 0}}, {{2, 2, 2}}};
    slot.betsPerLine = {{1, true}, {2, true}, {5, true}};
    // Runs after the defaults, so a test can replace any of them, and before activation, which
    // makes the reels from them. An empty function is allowed.
    if (configure) configure(slot);
    machine.setActive(true);
    return {&machine, &slot};
}

core::Slot& loadFixtureMachine(engine::Engine& engine, const std::string& file) {
    auto machine = wins::loadMachine(engine, std::string(SANDCOVE_FIXTURES) + "/machines/" + file);
    if (!machine.ok()) throw std::runtime_error("the fixture machine " + file + " does not load");
    core::Slot& slot = *machine.value()->getComponent<core::Slot>();
    engine.runFrame();
    return slot;
}

std::vector<int> reelColumn(const core::Slot& slot, int reelKey) {
    std::vector<int> column;
    for (engine::SceneObject* symbol : slot.reels.at(reelKey)->symbols) {
        column.push_back(symbol->getComponent<core::SlotSymbol>()->symbolIndex);
    }
    return column;
}

void setStandingSymbols(core::Slot& slot, const std::vector<std::vector<int>>& grid) {
    for (std::size_t key = 0; key < grid.size(); ++key) {
        std::vector<engine::SceneObject*>& symbols = slot.reels.at(static_cast<int>(key))->symbols;
        // Row 0 is the symbol above the window, not the first visible one. Rows beyond the reel's
        // symbols are ignored.
        for (std::size_t row = 0; row < grid[key].size() && row < symbols.size(); ++row) {
            symbols[row]->getComponent<core::SlotSymbol>()->symbolIndex = grid[key][row];
        }
    }
}

// Gives up silently after maxFrames, so callers check the state afterwards. A machine already at
// rest runs no frame.
void runUntilRest(engine::Engine& engine, const core::Slot& slot, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (slot.state != core::SlotState::spinning && slot.state != core::SlotState::snapping) return;
        engine.runFrame();
    }
}

}  // namespace testsupport
