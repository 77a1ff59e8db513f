// What happens to the app in a window reaches the game: SDL's window and app
// lifecycle events become pause, resume, focus, low memory and quit, each
// delivered once for each change; and an ad on show takes the keys and the
// clicks that the game beneath would have had.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/play/autoplay.h"
#include "app/play/window_play.h"
#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/adnet/local_ad_network.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/loop/engine.h"
#include "engine/ui/ui_rect.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

using engine::AppEvent;

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event plainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST(AppEventsOfSdl, SdlEventsStandForTheAppEventsOfAWindowAndAPhone) {
    const struct {
        const char* name;
        SDL_Event event;
        std::vector<AppEvent> expected;
    } cases[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {AppEvent::focusLost}},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {AppEvent::focusGained}},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {AppEvent::paused}},
        {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN), {AppEvent::paused}},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), {AppEvent::resumed}},
        {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN), {AppEvent::resumed}},
        {"maximised", windowEvent(SDL_WINDOWEVENT_MAXIMIZED), {AppEvent::resumed}},
        {"moved", windowEvent(SDL_WINDOWEVENT_MOVED), {}},
        {"to the background", plainEvent(SDL_APP_WILLENTERBACKGROUND), {AppEvent::focusLost, AppEvent::paused}},
        {"in the background", plainEvent(SDL_APP_DIDENTERBACKGROUND), {}},
        {"coming back", plainEvent(SDL_APP_WILLENTERFOREGROUND), {}},
        {"back in the foreground", plainEvent(SDL_APP_DIDENTERFOREGROUND), {AppEvent::resumed, AppEvent::focusGained}},
        {"ended by the system", plainEvent(SDL_APP_TERMINATING), {AppEvent::quitting}},
        {"low memory", plainEvent(SDL_APP_LOWMEMORY), {AppEvent::lowMemory}},
        {"a key", plainEvent(SDL_KEYDOWN), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::span<const AppEvent> events = engine::sdl::appEventsOf(c.event);
        EXPECT_EQ(std::vector<AppEvent>(events.begin(), events.end()), c.expected);
    }
}

// The slot scene on an offscreen output, with the window's input handed to it as a play in a window does.
class WindowLifecycle : public testing::Test {
protected:
    void SetUp() override {
        auto opened = engine::sdl::SdlWindow::openOffscreen(1280, 720);
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        window_ = std::move(opened.value());
        drawer_ = std::make_unique<engine::sdl::SceneDrawer>(window_->renderer(), gameSortingLayers());
        apptest::startSeededGame(engine_, 5);
        slot_ = theme::findMachine(engine_);
        ASSERT_NE(slot_, nullptr);
        presses_ = &engine_.createObject("Presses").addComponent<Autoplay>(std::vector<ScriptedPress>{}, nullptr,
                                                                           std::string(theme::MACHINE_NAME));
        engine_.onAppEvent.add([this](AppEvent event) { delivered_.push_back(event); });
        engine_.runFrame();
        drawer_->draw(engine_);
    }
    void TearDown() override {
        drawer_.reset();
        window_.reset();
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushKey(SDL_Keycode key) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        push(down);
    }
    void deliverEvents() { window_->pollEvents(playerInput(engine_, *drawer_, *presses_)); }

    // The output pixel where the centre of the named element is drawn.
    SDL_Point drawnCentreOf(const std::string& name) const {
        engine::SceneObject* object = engine_.findObject(name);
        const engine::CanvasRect rect = object->getComponent<engine::UIRect>()->rect();
        const engine::sdl::Letterbox& box = drawer_->letterbox();
        const float canvasHeight = drawer_->canvasSize().y;
        return {static_cast<int>(box.offsetX + (rect.x + rect.width / 2) * box.scale),
                static_cast<int>(box.offsetY + (canvasHeight - rect.y - rect.height / 2) * box.scale)};
    }

    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::sdl::SceneDrawer> drawer_;
    engine::Engine engine_;
    core::Slot* slot_ = nullptr;
    Autoplay* presses_ = nullptr;
    std::vector<AppEvent> delivered_;
};

TEST_F(WindowLifecycle, MinimisingAndRestoringTheWindowPauseAndResumeTheGameOnce) {
    // Minimised windows lose the focus; a restore after un-maximising, without a minimise before it, resumes nothing.
    for (SDL_WindowEventID id :
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        push(windowEvent(id));
    }
    deliverEvents();
    EXPECT_EQ(delivered_,
              (std::vector<AppEvent>{AppEvent::focusLost, AppEvent::paused, AppEvent::resumed, AppEvent::focusGained}));
    EXPECT_FALSE(engine_.quitRequested());
}

TEST_F(WindowLifecycle, TheSystemEndingTheAppQuitsItThroughThePause) {
    push(plainEvent(SDL_APP_TERMINATING));
    deliverEvents();
    EXPECT_TRUE(engine_.quitRequested());
    EXPECT_EQ(delivered_, (std::vector<AppEvent>{AppEvent::focusLost, AppEvent::paused, AppEvent::quitting}));
}

TEST_F(WindowLifecycle, AnAdOnShowTakesTheKeysAndTheClicksButEscStillQuits) {
    engine::LocalAdSettings quick;
    quick.interstitialLoadSeconds = 0;
    quick.interstitialFailureRate = 0;
    auto& network = engine::LocalAdNetwork::create(engine_, quick, nullptr);
    network.init("5ac0c0de");
    network.loadInterstitial();
    engine_.runFrame();
    ASSERT_TRUE(network.isInterstitialReady());
    network.showInterstitial();
    engine_.runFrame();
    drawer_->draw(engine_);
    const int credits = slot_->refs.credits->totalCredits();
    const int betIndex = slot_->refs.credits->betPerLineIndex;

    pushKey(SDLK_SPACE);
    pushKey(SDLK_UP);
    const SDL_Point at = drawnCentreOf("SpinButton");
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = at.x;
    click.button.y = at.y;
    push(click);
    pushKey(SDLK_ESCAPE);
    deliverEvents();
    engine_.runFrame();
    EXPECT_EQ(slot_->state, core::SlotState::ready);
    EXPECT_EQ(slot_->refs.credits->totalCredits(), credits);
    EXPECT_EQ(slot_->refs.credits->betPerLineIndex, betIndex);
    EXPECT_TRUE(engine_.quitRequested());

    // Once the ad is closed the keys reach the game again.
    network.closeAd();
    pushKey(SDLK_UP);
    deliverEvents();
    EXPECT_EQ(slot_->refs.credits->betPerLineIndex, betIndex + 1);
}

}  // namespace
}  // namespace sandcove
