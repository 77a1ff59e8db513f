// The scenes laid out for the screen's shape: in each orientation every element lies on the canvas and no two
// buttons overlap; a turn in the middle of a spin leaves the reels exactly as the same spin unturned; and a tap on
// a button where the portrait layout draws it presses it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/play/autoplay.h"
#include "app/play/window_play.h"
#include "app/scenes/named_controls.h"
#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

constexpr engine::ScreenSize PHONE_UPRIGHT{1170, 2532};
constexpr engine::ScreenSize PHONE_ON_ITS_SIDE{2532, 1170};

bool inside(const engine::CanvasRect& rect, engine::Vec2 canvas) {
    constexpr float SLACK = 0.5F;
    return rect.x >= -SLACK && rect.y >= -SLACK && rect.x + rect.width <= canvas.x + SLACK &&
           rect.y + rect.height <= canvas.y + SLACK;
}

bool overlap(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct SceneOnScreen {
    const char* name;
    int scene;
    engine::ScreenSize screen;
};

class SceneLayouts : public testing::TestWithParam<SceneOnScreen> {};

TEST_P(SceneLayouts, EveryElementLiesOnTheCanvasAndNoTwoButtonsOverlap) {
    engine::Engine engine;
    engine.screen().setSize(GetParam().screen);
    apptest::startSeededGame(engine, 3);
    if (GetParam().scene != SLOT_SCENE) engine.loadScene(GetParam().scene);
    engine.runFrames(150);
    // Past the wheel's title card, which stays until its START is pressed.
    if (GetParam().scene != SLOT_SCENE) {
        const sandcove::NamedControls* controls = engine.findFirst<sandcove::NamedControls>();
        ASSERT_NE(controls, nullptr);
        ASSERT_NE(controls->find("start"), nullptr);
        ASSERT_TRUE(controls->find("start")->press());
        engine.runFrames(1);
    }
    const engine::Canvas* canvas = nullptr;
    for (const engine::Canvas* found : engine.findAll<engine::Canvas>()) {
        if (canvas == nullptr || found->sortingOrder < canvas->sortingOrder) canvas = found;
    }
    ASSERT_NE(canvas, nullptr);
    const engine::Vec2 size = canvas->resolution();
    EXPECT_EQ(size.y > size.x, GetParam().screen.orientation() == engine::Orientation::portrait);
    for (const engine::UIRect* element : engine.findAll<engine::UIRect>()) {
        const bool drawn =
            element->getComponent<engine::Image>() != nullptr || element->getComponent<engine::Text>() != nullptr;
        if (drawn && engine::Canvas::of(element->object()) == canvas) {
            EXPECT_TRUE(inside(element->rect(), size)) << element->object().name() << " runs off the canvas";
        }
    }
    std::vector<engine::Button*> buttons = engine.findAll<engine::Button>();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const auto& a = *buttons[i]->getComponent<engine::UIRect>();
            const auto& b = *buttons[j]->getComponent<engine::UIRect>();
            EXPECT_FALSE(overlap(a.rect(), b.rect()))
                << a.object().name() << " and " << b.object().name() << " overlap";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachSceneInEachOrientation, SceneLayouts,
                         testing::Values(SceneOnScreen{"SlotOnItsSide", SLOT_SCENE, PHONE_ON_ITS_SIDE},
                                         SceneOnScreen{"SlotUpright", SLOT_SCENE, PHONE_UPRIGHT},
                                         SceneOnScreen{"WheelOnItsSide", WHEEL_SCENE, PHONE_ON_ITS_SIDE},
                                         SceneOnScreen{"WheelUpright", WHEEL_SCENE, PHONE_UPRIGHT}),
                         [](const testing::TestParamInfo<SceneOnScreen>& info) {
                             return std::string(info.param.name);
                         });

// Where every symbol of the reels stands in the world, reel by reel, after the frames of a spin.
std::vector<engine::Vec3> symbolsAfterSpin(int framesBeforeTurn, int framesAfterTurn, bool turn) {
    engine::Engine engine;
    apptest::startSeededGame(engine, 11);
    engine.runFrame();
    core::Slot& slot = *theme::findMachine(engine);
    slot.spin(false);
    engine.runFrames(framesBeforeTurn);
    if (turn) engine.screen().setSize(PHONE_UPRIGHT);
    engine.runFrames(framesAfterTurn);
    std::vector<engine::Vec3> places;
    for (const auto& [key, reel] : slot.reels) {
        for (const engine::SceneObject* symbol : reel->symbols) places.push_back(symbol->transform().position());
    }
    return places;
}

TEST(ScreenTurn, AScreenTurnedMidSpinLeavesTheReelsAsTheSameSpinUnturned) {
    // In the middle of a step of the first reel, then long after every reel has landed.
    for (int after : {1, 10, 300}) {
        EXPECT_EQ(symbolsAfterSpin(20, after, true), symbolsAfterSpin(20, after, false)) << after << " frames after";
    }
}

// The slot scene drawn on an upright phone's offscreen output, its screen turned from landscape.
TEST(ScreenTurn, ATapWhereThePortraitLayoutDrawsTheSpinButtonSpins) {
    constexpr int WIDTH = 390;
    constexpr int HEIGHT = 844;
    auto opened = engine::sdl::SdlWindow::openOffscreen(WIDTH, HEIGHT);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    engine::sdl::SceneDrawer drawer(opened.value()->renderer(), gameSortingLayers());
    engine::Engine engine;
    apptest::startSeededGame(engine, 5);
    auto& presses = engine.createObject("Presses").addComponent<Autoplay>(std::vector<ScriptedPress>{}, nullptr,
                                                                          std::string(theme::MACHINE_NAME));
    engine.runFrame();
    engine::SceneObject* spinButton = engine.findObject("SpinButton");
    ASSERT_NE(spinButton, nullptr);
    const engine::CanvasRect landscape = spinButton->getComponent<engine::UIRect>()->rect();
    engine.screen().setSize({WIDTH, HEIGHT});
    drawer.draw(engine);
    const engine::CanvasRect portrait = spinButton->getComponent<engine::UIRect>()->rect();
    ASSERT_NE(portrait, landscape) << "the spin button should have moved to its portrait place";

    const engine::Letterbox& box = drawer.letterbox();
    const float canvasHeight = drawer.canvasSize().y;
    SDL_Event tap{};
    tap.type = SDL_FINGERDOWN;
    tap.tfinger.x = (box.offsetX + (portrait.x + portrait.width / 2) * box.scale) / WIDTH;
    tap.tfinger.y = (box.offsetY + (canvasHeight - portrait.y - portrait.height / 2) * box.scale) / HEIGHT;
    ASSERT_EQ(SDL_PushEvent(&tap), 1) << SDL_GetError();
    ASSERT_NE(theme::findMachine(engine), nullptr);
    core::Slot& slot = *theme::findMachine(engine);
    const int before = slot.refs.credits->totalCredits();
    opened.value()->pollEvents(playerInput(engine, drawer, presses));
    EXPECT_EQ(slot.state, core::SlotState::spinning);
    EXPECT_LT(slot.refs.credits->totalCredits(), before);
}

}  // namespace
}  // namespace sandcove
