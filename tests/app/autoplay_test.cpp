// Scripted presses in the assembled slot scene: a spin press that carries a
// result hands it to the machine only when the press starts a spin; a refused
// spin drops it, and a press while the reels turn stops them without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/scenes.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

const core::SuppliedResult SHELLS = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

TEST(Autoplay, ASpinPressHandsItsResultToTheMachineOnlyWhenItStartsASpin) {
    const struct {
        const char* name;
        int credits;
        // A plain spin press before the one with the result, so that the reels are turning when it comes.
        bool reelsTurning;
        core::SlotState after;
        bool landsResult;
    } cases[] = {
        {"from ready", 5000, false, core::SlotState::spinning, true},
        {"with too few credits for the bet", 0, false, core::SlotState::ready, false},
        {"while the reels turn", 5000, true, core::SlotState::snapping, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::initState(5);
        core::RNGManager::seed(5);
        engine::Engine engine;
        registerScenes(engine);
        engine.loadScene(SLOT_SCENE);
        core::Slot* slot = theme::findMachine(engine);
        ASSERT_NE(slot, nullptr);
        slot->refs.credits->setCredits(c.credits);
        std::vector<ScriptedPress> presses;
        if (c.reelsTurning) presses.push_back({0.1, "spin", std::nullopt, 1});
        presses.push_back({0.3, "spin", SHELLS, 2});
        engine.createObject("Autoplay")
            .addComponent<Autoplay>(std::move(presses), nullptr, std::string(theme::MACHINE_NAME));
        while (engine.time().time < 0.3) engine.runFrame();

        EXPECT_EQ(slot->state, c.after);
        EXPECT_EQ(slot->useSuppliedResult, c.landsResult);
        EXPECT_EQ(slot->suppliedResult, c.landsResult ? SHELLS : core::SuppliedResult{});
    }
}

}  // namespace
}  // namespace sandcove
