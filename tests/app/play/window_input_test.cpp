// The player's input in a window reaches the scene's controls: a click or a
// touch on the drawn spin button, through the letterbox of an output of another
// shape than the canvas, and the keys of the named controls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/play/autoplay.h"
#include "app/play/window_play.h"
#include "app/scenes/debug_panel.h"
#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/loop/engine.h"
#include "engine/ui/ui_rect.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

// The slot scene on a 4:3 offscreen output, so the 16:9 canvas sits between bars above and below.
class WindowInput : public testing::Test {
protected:
    static constexpr int OUTPUT_WIDTH = 1024;
    static constexpr int OUTPUT_HEIGHT = 768;

    void SetUp() override {
        auto opened = engine::sdl::SdlWindow::openOffscreen(OUTPUT_WIDTH, OUTPUT_HEIGHT);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        window_ = std::move(opened.value());
        drawer_ = std::make_unique<engine::sdl::SceneDrawer>(window_->renderer(), gameSortingLayers());
        apptest::startSeededGame(engine_, 5);
        slot_ = theme::findMachine(engine_);
        ASSERT_NE(slot_, nullptr);
        presses_ = &engine_.createObject("Presses").addComponent<Autoplay>(std::vector<ScriptedPress>{}, nullptr,
                                                                           std::string(theme::MACHINE_NAME));
        engine_.runFrame();
        drawer_->draw(engine_);
    }
    void TearDown() override {
        drawer_.reset();
        window_.reset();
    }

    // The output pixel where the centre of the named element is drawn.
    SDL_Point drawnCentreOf(const std::string& name) const {
        engine::SceneObject* object = engine_.findObject(name);
        const engine::CanvasRect rect = object->getComponent<engine::UIRect>()->rect();
        const engine::sdl::Letterbox& box = drawer_->letterbox();
        const float canvasHeight = drawer_->canvasSize().y;
        return {static_cast<int>(std::lround(box.offsetX + (rect.x + rect.width / 2) * box.scale)),
                static_cast<int>(std::lround(box.offsetY + (canvasHeight - rect.y - rect.height / 2) * box.scale))};
    }
    // Sends the events pushed so far through the window, as a play in a window handles them.
    void deliverEvents() { window_->pollEvents(playerInput(engine_, *drawer_, *presses_)); }

    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::sdl::SceneDrawer> drawer_;
    engine::Engine engine_;
    core::Slot* slot_ = nullptr;
    Autoplay* presses_ = nullptr;
};

// A left click at the output pixel, or a finger at the same place as a fraction of the output.
SDL_Event pressEvent(bool finger, SDL_Point at, int width, int height) {
    SDL_Event event{};
    if (finger) {
        event.type = SDL_FINGERDOWN;
        event.tfinger.x = static_cast<float>(at.x) / static_cast<float>(width);
        event.tfinger.y = static_cast<float>(at.y) / static_cast<float>(height);
    } else {
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    return event;
}

TEST_F(WindowInput, AClickOrATouchOnTheDrawnSpinButtonSpinsAndPaysTheBet) {
    const engine::sdl::Letterbox& box = drawer_->letterbox();
    ASSERT_GT(box.offsetY, 0) << "the output should have bars above and below the canvas";
    const core::SlotCredits& purse = *slot_->refs.credits;
    const int before = purse.totalCredits();
    const int bet = purse.betPerLine * purse.linesPlayed;
    const SDL_Point at = drawnCentreOf("SpinButton");
    // The touch comes second, while the reels turn: it stops them.
    for (bool finger : {false, true}) {
        SDL_Event press = pressEvent(finger, at, OUTPUT_WIDTH, OUTPUT_HEIGHT);
        ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
        deliverEvents();
        EXPECT_EQ(slot_->state, finger ? core::SlotState::snapping : core::SlotState::spinning);
        EXPECT_EQ(purse.totalCredits(), before - bet);
        engine_.runFrame();
    }
}

TEST_F(WindowInput, AClickOnTheBarsPressesNothing) {
    const int before = slot_->refs.credits->totalCredits();
    SDL_Event click = pressEvent(false, {OUTPUT_WIDTH - 5, OUTPUT_HEIGHT - 5}, OUTPUT_WIDTH, OUTPUT_HEIGHT);
    ASSERT_EQ(SDL_PushEvent(&click), 1) << SDL_GetError();
    deliverEvents();
    EXPECT_EQ(slot_->state, core::SlotState::ready);
    EXPECT_EQ(slot_->refs.credits->totalCredits(), before);
}

TEST_F(WindowInput, KeysPressTheNamedControlsButtonOrNotAndEscQuits) {
    core::SlotCredits& purse = *slot_->refs.credits;
    const int lines = purse.linesPlayed;
    for (SDL_Keycode key : {SDLK_UP, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_ESCAPE}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    }
    deliverEvents();
    EXPECT_EQ(purse.betPerLineIndex, 1);
    EXPECT_EQ(purse.linesPlayed, lines - 1);
    EXPECT_TRUE(engine_.quitRequested());
}

// The window's keys name the controls the player's keys are bound to.
TEST(KeysOfTheGame, EachSdlKeyPressesTheControlsOfItsBinding) {
    // The out-of-coins offer's choices come last: they are pressable only while the offer holds the input.
    const std::vector<std::string_view> spin = {"skip", "spin", "start", "collect", "wheelspin", "offerbet"};
    const std::vector<std::string_view> home = {"home", "close"};
    const struct {
        SDL_Keycode key;
        std::vector<std::string_view> controls;
    } cases[] = {
        {SDLK_SPACE, spin},         {SDLK_RETURN, spin},   {SDLK_KP_ENTER, spin},    {SDLK_h, home},
        {SDLK_BACKSPACE, home},     {SDLK_UP, {"bet"}},    {SDLK_DOWN, {"betdown"}}, {SDLK_RIGHT, {"lines"}},
        {SDLK_LEFT, {"linesdown"}}, {SDLK_m, {"maxbet"}},  {SDLK_s, {"mute"}},       {SDLK_w, {"wheel", "offerwheel"}},
        {SDLK_i, {"paytable"}},     {SDLK_r, {"history"}}, {SDLK_f, {"bonus"}},      {SDLK_c, {}},
        {SDLK_ESCAPE, {}},          {SDLK_F1, {}},         {SDLK_F11, {}},           {SDLK_a, {"autoplay"}},
        {SDLK_t, {"turbo"}},        {SDLK_1, {"auto10"}},  {SDLK_KP_4, {"auto100"}}, {SDLK_5, {"autobigwin"}},
        {SDLK_8, {"autolevel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        const std::optional<engine::Key> key = engine::sdl::keyOf(c.key);
        ASSERT_TRUE(key.has_value());
        std::span<const std::string_view> controls = controlsForKey(*key);
        EXPECT_EQ(std::vector<std::string_view>(controls.begin(), controls.end()), c.controls);
    }
}

TEST_F(WindowInput, F1ShowsAndHidesTheDebugPanel) {
    const bool before = debugPanelShown();
    for (bool shownAfter : {!before, before}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = SDLK_F1;
        ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
        deliverEvents();
        EXPECT_EQ(debugPanelShown(), shownAfter);
    }
}

}  // namespace
}  // namespace sandcove
