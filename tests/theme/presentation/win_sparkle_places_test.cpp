// The win sparkles' places ring the symbols of the win on show.
#include "theme/win_sparkle_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/slot_reel.h"
#include "engine/scene/scene_object.h"
#include "theme/hud/hud_fixture.h"

namespace hud_test {
namespace {

class WinSparklePlacesTest : public HudTest {};

TEST_F(WinSparklePlacesTest, EachPlaceGoesToACornerOfAWinningSymbolInsideItNotOnItsFace) {
    auto& component = engine_->createObject("Sparkles").addComponent<theme::WinSparklePlaces>();
    component.slot = scene_.slot;
    // More places than the three symbols of a line win: the later ones go round the symbols again.
    for (int i = 0; i < 5; ++i) component.places.push_back(&engine_->createObject("Place").transform());
    std::vector<core::SlotWinData*> shown;
    auto id = core::Slot::OnLineWinDisplayed.add([&shown](core::SlotWinData* win, bool) { shown.push_back(win); });
    frames(1);
    spinToRest(SHELLS_ON_BOTH_LINES);
    runUntilWinShown();
    core::Slot::OnLineWinDisplayed.remove(id);
    ASSERT_FALSE(shown.empty());
    const core::SlotWinData& win = *shown.back();
    ASSERT_EQ(win.matches, 3);

    const core::SlotReel& reel = *scene_.slot->reels.begin()->second;
    const engine::Vec3 scale = scene_.slot->object().transform().lossyScale();
    const float halfWidth = reel.symbolWidth * scale.x / 2;
    const float halfHeight = reel.symbolHeight * scale.y / 2;
    for (std::size_t i = 0; i < component.places.size(); ++i) {
        SCOPED_TRACE("place " + std::to_string(i));
        const engine::Vec3 place = component.places[i]->position();
        const engine::Vec3 symbol = win.symbols[i % 3]->transform().position();
        const float dx = std::abs(place.x - symbol.x);
        const float dy = std::abs(place.y - symbol.y);
        EXPECT_LE(dx, halfWidth);
        EXPECT_LE(dy, halfHeight);
        EXPECT_GT(dx, halfWidth / 2) << "off the symbol's face";
        EXPECT_GT(dy, halfHeight / 2) << "off the symbol's face";
    }
    // The corners go round: the first two places sit on opposite sides of their symbols.
    EXPECT_LT(component.places[0]->position().x, win.symbols[0]->transform().position().x);
    EXPECT_GT(component.places[1]->position().x, win.symbols[1]->transform().position().x);
}

}  // namespace
}  // namespace hud_test
