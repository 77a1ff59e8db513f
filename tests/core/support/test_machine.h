// Machines built in code for tests: square 1 x 1 unit sprite symbols, the
// controller and its four siblings, configured by a callback before the
// machine object is activated.
#pragma once

#include <functional>
#include <string>

#include "core/slot.h"
#include "engine/loop/engine.h"

namespace testsupport {

struct TestMachine {
    engine::SceneObject* object = nullptr;
    core::Slot* slot = nullptr;
};

// A machine of symbolCount symbols (weight 1 each, three lines of row 1) configured further by configure.
TestMachine buildTestMachine(engine::Engine& engine, int symbolCount,
                             const std::function<void(core::Slot&)>& configure = {}, const std::string& name = "Test");

// Loads a machine of tests/fixtures/machines, runs its first frame and returns its controller.
core::Slot& loadFixtureMachine(engine::Engine& engine, const std::string& file);

// The symbol indices standing on a reel, top row first.
std::vector<int> reelColumn(const core::Slot& slot, int reelKey);

// Relabels the symbols standing on the reels: grid[reel key][row from the top]
// becomes each object's symbol index, so an evaluation sees exactly that grid.
void setStandingSymbols(core::Slot& slot, const std::vector<std::vector<int>>& grid);

// Runs frames until the machine is neither spinning nor snapping, at most maxFrames.
void runUntilRest(engine::Engine& engine, const core::Slot& slot, int maxFrames = 2000);

}  // namespace testsupport
