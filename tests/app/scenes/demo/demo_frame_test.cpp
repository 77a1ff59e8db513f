// The demo shell's machines in their frame: once each machine is loaded, the
// frame's bands cover every symbol of the rows outside the window and leave the
// window's rows in view.
#include <gtest/gtest.h>

#include "app/scenes/demo/demo_frame.h"
#include "app/scenes/scenes.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "theme/slot_manager.h"

namespace sandcove {
namespace {

bool inside(const engine::Bounds& inner, const engine::Bounds& outer) {
    return inner.min().y >= outer.min().y && inner.max().y <= outer.max().y && inner.min().x >= outer.min().x &&
           inner.max().x <= outer.max().x;
}

// Boxes that only touch, within rounding, do not overlap.
bool overlaps(const engine::Bounds& a, const engine::Bounds& b) {
    constexpr float touch = 1e-3F;
    return a.min().y + touch < b.max().y && b.min().y + touch < a.max().y && a.min().x + touch < b.max().x &&
           b.min().x + touch < a.max().x;
}

TEST(DemoFrame, TheBandsHideEveryRowOutsideTheWindowOfEachMachine) {
    engine::Engine engine;
    registerScenes(engine);
    engine.loadScene(DEMO_SCENE);
    engine.runFrame();
    auto& shell = theme::SlotManager::instance();
    for (const theme::SlotManager::MenuEntry& entry : shell.menu) {
        SCOPED_TRACE(entry.label);
        shell.loadSlot(entry.templateName);
        engine.runFrame();
        core::Slot* slot = shell.slot.get();
        ASSERT_NE(slot, nullptr);
        engine::SceneObject* top = engine.findObject(TOP_BAND_NAME);
        engine::SceneObject* bottom = engine.findObject(BOTTOM_BAND_NAME);
        ASSERT_TRUE(top != nullptr && bottom != nullptr);
        const engine::Bounds bands[] = {top->getComponent<engine::SpriteRenderer>()->bounds(),
                                        bottom->getComponent<engine::SpriteRenderer>()->bounds()};
        for (const auto& [key, reel] : slot->reels) {
            for (std::size_t row = 0; row < reel->symbols.size(); ++row) {
                engine::Bounds symbol = reel->symbols[row]->getComponent<engine::SpriteRenderer>()->bounds();
                const int index = static_cast<int>(row);
                const bool hidden = index < slot->reelIndent || index >= slot->reelHeight - slot->reelIndent;
                if (hidden) {
                    EXPECT_TRUE(inside(symbol, bands[0]) || inside(symbol, bands[1]))
                        << "reel " << key << " row " << row;
                } else {
                    EXPECT_FALSE(overlaps(symbol, bands[0]) || overlaps(symbol, bands[1]))
                        << "reel " << key << " row " << row;
                }
            }
        }
        shell.unloadSlot();
        engine.runFrame();
    }
}

}  // namespace
}  // namespace sandcove
