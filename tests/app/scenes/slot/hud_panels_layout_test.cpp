// The slot scene's readout panels stand clear of each other and of the buttons, on its side and upright.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/support/seeded_game.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace sandcove {
namespace {

bool overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool isPanel(const engine::SceneObject& object) {
    const std::string& name = object.name();
    return name.size() > 5 && name.ends_with("Panel") && object.activeInHierarchy();
}

class HudPanelsLayout : public testing::TestWithParam<engine::ScreenSize> {};

TEST_P(HudPanelsLayout, NoPanelOverlapsAnotherOrAButton) {
    engine::Engine engine;
    engine.screen().setSize(GetParam());
    apptest::startSeededGame(engine, 3);
    engine.runFrames(2);
    std::vector<const engine::UIRect*> panels;
    std::vector<const engine::UIRect*> buttons;
    for (const engine::UIRect* element : engine.findAll<engine::UIRect>()) {
        if (isPanel(element->object())) panels.push_back(element);
        if (element->getComponent<engine::Button>() != nullptr && element->object().activeInHierarchy()) {
            buttons.push_back(element);
        }
    }
    ASSERT_GE(panels.size(), 8U) << "the level, three pots, credits, bet, lines and win";
    for (std::size_t i = 0; i < panels.size(); ++i) {
        for (std::size_t j = i + 1; j < panels.size(); ++j) {
            EXPECT_FALSE(overlap(panels[i]->rect(), panels[j]->rect()))
                << panels[i]->object().name() << " and " << panels[j]->object().name() << " overlap";
        }
        for (const engine::UIRect* button : buttons) {
            EXPECT_FALSE(overlap(panels[i]->rect(), button->rect()))
                << panels[i]->object().name() << " and " << button->object().name() << " overlap";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OnItsSideAndUpright, HudPanelsLayout,
                         testing::Values(engine::ScreenSize{1920, 1080}, engine::ScreenSize{1170, 2532}));

}  // namespace
}  // namespace sandcove
