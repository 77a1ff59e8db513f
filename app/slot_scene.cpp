// The slot scene: the Sandcove machine with its theme, HUD and buttons.
#include "app/scenes.h"

#include "core/machine_build.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace sandcove {

void buildSlotScene(engine::Engine& engine) {
    auto machine = core::loadMachine(engine, assetsDirectory() / "machines" / "sandcove.json");
    if (!machine.ok()) {
        for (const core::MachineProblem& problem : machine.problems()) engine::logError(core::describe(problem));
    }
}

}  // namespace sandcove

namespace sandcove {

void printThemeSummary(engine::Engine& /*engine*/, std::ostream& /*out*/) {}

}  // namespace sandcove
