// The layout of the assembled slot scene: every world picture is drawn in one
// of the game's sorting layers, the reels' window fills the middle of the view
// with the sign over it, and the spin button's label follows its picture.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/draw/renderer.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/ui/text.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

// The view in world units: 1920 x 1080 canvas pixels at 100 to the unit, centred on the origin.
constexpr float VIEW_HALF_WIDTH = 9.6F;
constexpr float VIEW_HALF_HEIGHT = 5.4F;

class SlotSceneLayout : public testing::Test {
protected:
    SlotSceneLayout() {
        apptest::startSeededGame(engine_, 3);
        slot_ = theme::findMachine(engine_);
        engine_.runFrame();
    }

    void SetUp() override { ASSERT_NE(slot_, nullptr); }

    // The world box of the symbol standing on the reel at the row, 0 the top.
    engine::Bounds symbolBounds(int reelKey, int row) const {
        engine::SceneObject& symbol = *slot_->reels.at(reelKey)->symbols.at(static_cast<std::size_t>(row));
        return symbol.getComponent<engine::SpriteRenderer>()->bounds();
    }

    std::string spinLabel() const {
        engine::SceneObject* button = engine_.findObject("SpinButton");
        engine::SceneObject* label = button != nullptr ? button->findChild("Label") : nullptr;
        return label != nullptr ? label->getComponent<engine::Text>()->text : "(no label)";
    }

    engine::Engine engine_;
    core::Slot* slot_ = nullptr;
};

TEST_F(SlotSceneLayout, EveryRendererDrawsInALayerOfTheGame) {
    engine::SortingLayers layers = gameSortingLayers();
    for (engine::Renderer* renderer : engine_.findAll<engine::Renderer>()) {
        EXPECT_TRUE(layers.idOf(renderer->sortingLayerName).ok())
            << renderer->object().name() << " draws in " << renderer->sortingLayerName;
    }
}

TEST_F(SlotSceneLayout, EveryPanelCarriesItsCaption) {
    // The pots are won only on all of the machine's lines, and say so.
    const std::string allLines = " \u00B7 ALL " + std::to_string(slot_->lines.size()) + " LINES";
    const std::pair<const char*, std::string> captions[] = {{"Pot5Caption", "5 PEARLS" + allLines},
                                                            {"Pot6Caption", "6 PEARLS" + allLines},
                                                            {"Pot7Caption", "7 PEARLS" + allLines},
                                                            {"CreditsCaption", "CREDITS"},
                                                            {"BetCaption", "BET"},
                                                            {"LinesCaption", "LINES"},
                                                            {"WonCaption", "WIN"},
                                                            {"LevelCaption", "LEVEL"}};
    for (const auto& [name, caption] : captions) {
        engine::SceneObject* object = engine_.findObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->getComponent<engine::Text>()->text, caption) << name;
    }
}

TEST_F(SlotSceneLayout, TheWindowFillsTheMiddleOfTheViewWithTheSignAboveIt) {
    int firstRow = slot_->reelIndent;
    int lastRow = slot_->reelHeight - slot_->reelIndent - 1;
    auto lastReel = static_cast<int>(slot_->reels.size()) - 1;
    engine::Bounds topLeft = symbolBounds(0, firstRow);
    engine::Bounds bottomRight = symbolBounds(lastReel, lastRow);
    float windowTop = topLeft.max().y;
    float windowBottom = bottomRight.min().y;

    EXPECT_GE(topLeft.min().x, -VIEW_HALF_WIDTH);
    EXPECT_LE(bottomRight.max().x, VIEW_HALF_WIDTH);
    EXPECT_LE(windowTop, VIEW_HALF_HEIGHT);
    EXPECT_GE(windowBottom, -VIEW_HALF_HEIGHT);
    // Room for the pots above and the readouts below, but at least half the view's height.
    EXPECT_GT(windowTop - windowBottom, VIEW_HALF_HEIGHT);
    EXPECT_LT(windowTop - windowBottom, 2 * VIEW_HALF_HEIGHT - 3);

    engine::SceneObject* sign = engine_.findObject("Sign");
    ASSERT_NE(sign, nullptr);
    float signY = sign->transform().position().y;
    EXPECT_GT(signY, windowTop);
    EXPECT_LT(signY, VIEW_HALF_HEIGHT);
}

TEST_F(SlotSceneLayout, TheSpinButtonReadsStopWhileTheReelsTurn) {
    engine_.runFrame();
    EXPECT_EQ(spinLabel(), "SPIN");
    slot_->spin(false);
    engine_.runFrame();
    ASSERT_EQ(slot_->state, core::SlotState::spinning);
    EXPECT_EQ(spinLabel(), "STOP");
    for (int frame = 0; frame < 1000 && slot_->state == core::SlotState::spinning; ++frame) engine_.runFrame();
    engine_.runFrame();
    EXPECT_EQ(spinLabel(), "SPIN");
}

}  // namespace
}  // namespace sandcove
