// The real slot scene as drawn: the paylines of a supplied win, and a steady drawn frame that allocates nothing.
#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/scenes.h"
#include "core/rng_manager.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_parts.h"
#include "engine/base/random.h"
#include "engine/draw/line_renderer.h"
#include "engine/loop/engine.h"
#include "sdl/screen.h"
#include "support/allocation_counter.h"
#include "theme/machine_lookup.h"

namespace sdltest {
namespace {

class SlotSceneDrawing : public ::testing::Test {
protected:
    engine::Engine engine;
    core::Slot* slot = nullptr;

    void SetUp() override {
        engine::Random::initState(1);
        core::RNGManager::seed(1);
        sandcove::registerScenes(engine);
        engine.loadScene(sandcove::SLOT_SCENE);
        engine::SceneObject* machine = engine.findObject(theme::MACHINE_NAME);
        ASSERT_NE(machine, nullptr);
        slot = machine->getComponent<core::Slot>();
        engine.runFrames(2);
    }
};

std::vector<Rgba> lineColors(engine::Engine& engine) {
    std::vector<Rgba> colors;
    for (const engine::LineRenderer* line : engine.findAll<engine::LineRenderer>()) {
        colors.push_back({static_cast<int>(line->startColor.r * 255), static_cast<int>(line->startColor.g * 255),
                          static_cast<int>(line->startColor.b * 255)});
    }
    return colors;
}

int countNearAny(const Screen& screen, const std::vector<Rgba>& colors) {
    int count = 0;
    for (Rgba color : colors) count += screen.countNear(color, 4);
    return count;
}

TEST_F(SlotSceneDrawing, TheWinningPaylineShowsWhileASuppliedWinIsShownAndNotBefore) {
    Screen screen(960, 540, sandcove::gameSortingLayers());
    screen.draw(engine);
    EXPECT_TRUE(engine.findAll<engine::LineRenderer>().empty()) << "no line is drawn before the spin";

    // Shells on the middle row pay several lines.
    slot->spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 2}, {3, 0, 1}}, true);
    while (slot->state == core::SlotState::spinning) engine.runFrame();
    ASSERT_EQ(slot->state, core::SlotState::playingwins);
    // The win on show draws its own line, alone.
    engine.runFrame();
    std::vector<Rgba> colors = lineColors(engine);
    ASSERT_FALSE(colors.empty());
    screen.draw(engine);
    int shown = countNearAny(screen, colors);
    // The same frame without its line: whatever else has a line's colour is counted in both.
    slot->refs.lines->hideLines();
    screen.draw(engine);
    EXPECT_GT(shown - countNearAny(screen, colors), 300) << "line colour pixels over the reels";
}

TEST_F(SlotSceneDrawing, ASteadyDrawnFrameOfTheSpinningSceneMakesNoHeapAllocation) {
    Screen screen(960, 540, sandcove::gameSortingLayers());
    // A few spins bring every list, pool, text and texture to its working size, and show the drawer every pooled
    // symbol and its sparkles.
    for (int spin = 0; spin < 10; ++spin) {
        slot->spin(false);
        while (slot->state == core::SlotState::spinning) {
            engine.runFrame();
            screen.draw(engine);
        }
        slot->setState(core::SlotState::ready);
    }
    slot->spin(false);
    for (int i = 0; i < 3; ++i) {
        engine.runFrame();
        screen.draw(engine);
    }
    // Counts operator new only: SDL, SDL_image and SDL_ttf allocate with malloc, which this does not see (a new
    // texture would be theirs); what is counted is the drawer's own lists, maps and strings.
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        engine.runFrame();
        screen.draw(engine);
    }
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(slot->state, core::SlotState::spinning);
}

}  // namespace
}  // namespace sdltest
