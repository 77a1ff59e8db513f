// The immediate-mode GUI on Dear ImGui: drawn over the scene into the picture, and clicked through the window's
// events, the click kept from the game's UI beneath it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/backend/sdl/imgui_gui_backend.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_rect.h"

namespace sdltest {
namespace {

constexpr engine::GuiRect SPIN{100, 100, 120, 60};
constexpr engine::GuiRect CREDITS{0, 0, 640, 40};

// Both controls are submitted anew on each onGui call, and button() reports a press through its
// return value. The presses field keeps the total across frames, which the click test compares
// with the game button's own count.
struct Panel : engine::Component {
    int presses = 0;
    void onGui() override {
        engine::Gui& gui = engine().gui();
        gui.skin.label.fontSize = 30;
        gui.label(CREDITS, "Credits: 5000");
        if (gui.button(SPIN, "Spin")) ++presses;
    }
};

// Output pixels in the rectangle that are not the black the scene is cleared to.
int litPixels(SDL_Renderer* renderer, engine::GuiRect rect) {
    SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height)};
    // The buffer holds the rows back to back, four bytes a pixel, which is why the pitch passed
    // below is the area's width times 4.
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    // The mask drops alpha before the comparison, so opaque black, 0xff000000, becomes 0 and is
    // not counted.
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](Uint32 p) { return (p & 0xffffff) > 0x101010; }));
}

TEST(ImguiGui, TheScreenshotShowsTheButtonAndTheLabelOverTheScene) {
    auto output = engine::sdl::SdlWindow::openOffscreen(640, 360);
    ASSERT_TRUE(output.ok()) << output.error().message;
    engine::Engine engine;
    engine.createObject("panel").addComponent<Panel>();
    engine::sdl::SceneDrawer drawer(output.value()->renderer(), {"Default"});
    engine::sdl::ImguiGuiBackend gui(engine.gui(), nullptr, output.value()->renderer());
    EXPECT_EQ(engine.gui().screenWidth(), 640) << "the GUI's screen is the picture";
    engine.runFrame();
    // The scene has to be drawn first: it clears the picture, and the GUI then goes on top.
    // Reading comes last, once both are in.
    drawer.draw(engine);
    gui.draw();
    SDL_Renderer* renderer = output.value()->renderer();
    // At least 6480 of the 7200 pixels must be lit, which leaves a tenth for dark ones.
    EXPECT_GT(litPixels(renderer, SPIN), 120 * 60 * 9 / 10) << "the button's face fills its rectangle";
    EXPECT_GT(litPixels(renderer, CREDITS), 50) << "the label's text";
    // This area starts right of the button's edge at 220 and below the label's at 40, so neither
    // control reaches it.
    EXPECT_EQ(litPixels(renderer, {300, 150, 200, 150}), 0) << "nothing elsewhere";
}

struct LongLabelPanel : engine::Component {
    void onGui() override {
        engine::Gui& gui = engine().gui();
        gui.skin.button.fontSize = 18;
        gui.button({100, 200, 100, 50}, "Lines Played: 20");
    }
};

TEST(ImguiGui, AButtonLabelTooWideForItsButtonIsDrawnSmallerInsideIt) {
    auto output = engine::sdl::SdlWindow::openOffscreen(640, 360);
    ASSERT_TRUE(output.ok()) << output.error().message;
    engine::Engine engine;
    engine.createObject("panel").addComponent<LongLabelPanel>();
    engine::sdl::ImguiGuiBackend gui(engine.gui(), nullptr, output.value()->renderer());
    engine.runFrame();
    // No scene drawer clears the picture in this test, so it is cleared to black here; litPixels()
    // counts whatever differs from that.
    SDL_SetRenderDrawColor(output.value()->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(output.value()->renderer());
    gui.draw();
    SDL_Renderer* renderer = output.value()->renderer();
    // The strips cover x from 40 to 100 and from 200 to 260, directly against the button's sides,
    // so a label running over either edge would light pixels there.
    EXPECT_EQ(litPixels(renderer, {40, 200, 60, 50}) + litPixels(renderer, {200, 200, 60, 50}), 0)
        << "no text beside the button";
    EXPECT_GT(litPixels(renderer, {100, 200, 100, 50}), 100 * 50 * 9 / 10) << "the button itself";
}

// The rows of the rectangle holding a pixel of light text: near white in every channel.
int rowsWithText(SDL_Renderer* renderer, engine::GuiRect rect) {
    SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height)};
    std::vector<Uint32> pixels(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
    int rows = 0;
    for (int y = 0; y < area.h; ++y) {
        auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.w;
        rows += std::any_of(row, row + area.w, [](Uint32 p) {
            return ((p >> 16) & 0xff) > 180 && ((p >> 8) & 0xff) > 180 && (p & 0xff) > 180;
        });
    }
    return rows;
}

// Drawn smaller to fit, the label keeps to a size the font was rasterised at: its letters keep their height instead
// of losing rows of pixels, as a bitmap font scaled down does.
TEST(ImguiGui, ALabelDrawnSmallerToFitKeepsReadableLetters) {
    auto output = engine::sdl::SdlWindow::openOffscreen(640, 360);
    ASSERT_TRUE(output.ok()) << output.error().message;
    engine::Engine engine;
    engine.createObject("panel").addComponent<LongLabelPanel>();
    engine::sdl::ImguiGuiBackend gui(engine.gui(), nullptr, output.value()->renderer());
    engine.runFrame();
    SDL_SetRenderDrawColor(output.value()->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(output.value()->renderer());
    gui.draw();
    EXPECT_GE(rowsWithText(output.value()->renderer(), {100, 200, 100, 50}), 9) << "the label stands 12 pixels tall";
}

struct BoxedRowPanel : engine::Component {
    void onGui() override {
        engine::Gui& gui = engine().gui();
        gui.beginArea({100, 100, 400, 100});
        gui.beginHorizontal(gui.skin.box);
        gui.layoutButton("Sandcove");
        gui.endHorizontal();
        gui.endArea();
    }
};

TEST(ImguiGui, ARowIsDrawnInABoxBehindItsButtons) {
    auto output = engine::sdl::SdlWindow::openOffscreen(640, 360);
    ASSERT_TRUE(output.ok()) << output.error().message;
    engine::Engine engine;
    engine.createObject("panel").addComponent<BoxedRowPanel>();
    engine::sdl::ImguiGuiBackend gui(engine.gui(), nullptr, output.value()->renderer());
    engine.runFrame();
    SDL_SetRenderDrawColor(output.value()->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(output.value()->renderer());
    gui.draw();
    SDL_Renderer* renderer = output.value()->renderer();
    engine::GuiRect button{};
    for (const engine::Gui::Drawn& drawn : engine.gui().lastPass()) {
        if (drawn.text == "Sandcove") button = drawn.rect;
    }
    ASSERT_GT(button.width, 0);
    // The box's edge runs in the 4 pixels between the button and the box's outside.
    const engine::GuiRect below{button.x + 10, button.y + button.height + 1, button.width - 20, 5};
    EXPECT_GT(litPixels(renderer, below), 0) << "the box beneath the button";
    const engine::GuiRect beyond{button.x, button.y + button.height + 8, button.width, 20};
    EXPECT_EQ(litPixels(renderer, beyond), 0) << "nothing past the box";
}

struct WindowPanel : engine::Component {
    void onGui() override {
        engine::Gui& gui = engine().gui();
        gui.window(0, {100, 50, 300, 200}, "Pays", [&] { gui.label({25, 60, 200, 50}, "Pearls"); });
        gui.label({0, 300, 640, 40}, "Credits: 5000");
    }
};

TEST(ImguiGui, AWindowIsDrawnWithItsContentsAndTheControlsAfterItOutsideIt) {
    auto output = engine::sdl::SdlWindow::openOffscreen(640, 360);
    ASSERT_TRUE(output.ok()) << output.error().message;
    engine::Engine engine;
    engine.createObject("panel").addComponent<WindowPanel>();
    engine::sdl::ImguiGuiBackend gui(engine.gui(), nullptr, output.value()->renderer());
    engine.runFrames(2);
    SDL_SetRenderDrawColor(output.value()->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(output.value()->renderer());
    gui.draw();
    SDL_Renderer* renderer = output.value()->renderer();
    EXPECT_GT(litPixels(renderer, {110, 150, 280, 90}), 280 * 90 * 9 / 10) << "the window's light background";
    EXPECT_GT(rowsWithText(renderer, {0, 300, 640, 40}), 0) << "the label after the window";
}

struct WindowClick : testing::Test {
    std::unique_ptr<engine::sdl::SdlWindow> window = open();
    engine::Engine engine;
    Panel& panel = engine.createObject("panel").addComponent<Panel>();
    engine::Button& gameButton = makeGameButton();
    engine::sdl::SceneDrawer drawer{window->renderer(), {"Default"}};
    engine::sdl::ImguiGuiBackend gui{engine.gui(), window->sdlWindow(), window->renderer()};
    engine::sdl::WindowInput input = makeInput();

    static std::unique_ptr<engine::sdl::SdlWindow> open() {
        // A window on no display, software drawing, with no GL driver behind the window's surface either: the test
        // needs no GPU.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        auto opened = engine::sdl::SdlWindow::open({"gui test", 640, 360});
        // This runs while the fixture is being constructed and returns a value, where a fatal
        // gtest assertion cannot be used, so a failure is thrown instead.
        if (!opened.ok()) throw std::runtime_error(opened.error().message);
        return std::move(opened.value());
    }

    // A button of the game's UI over the whole canvas, under the GUI.
    engine::Button& makeGameButton() {
        engine::SceneObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::SceneObject& element = engine.createObject("cover", &canvas);
        auto& rect = element.addComponent<engine::UIRect>();
        // From the bottom left corner at full canvas size, the button lies under every window
        // point, including those the GUI covers.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {1920, 1080};
        return element.addComponent<engine::Button>();
    }

    engine::sdl::WindowInput makeInput() {
        engine::sdl::WindowInput made;
        made.press = [this](float x, float y) {
            engine::pressAt(engine, drawer.letterbox().toCanvas(x, y, drawer.canvasSize().y));
        };
        made.gui = &gui;
        return made;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Events are polled before the frame, so the engine's frame already works with the
            // clicks of this round. The GUI is drawn after the scene to stay on top.
            window->pollEvents(input);
            engine.runFrame();
            drawer.draw(engine);
            gui.draw();
        }
    }

    // A press and its release at once, as the system may deliver a quick click in one batch.
    void click(float x, float y) {
        // Both events are queued before anything polls them, so the next frames() call finds the
        // press and the release together.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            // The event carries the window's own id, as one from the system would, so that it can
            // be matched to this window.
            event.button.windowID = SDL_GetWindowID(window->sdlWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(x);
            event.button.y = static_cast<Sint32>(y);
            SDL_PushEvent(&event);
        }
    }
};

TEST_F(WindowClick, AClickOnTheGuiButtonPressesItAndNotTheGameButtonBeneath) {
    // One frame runs before the click so that the controls have been laid out and drawn once.
    frames(1);
    click(SPIN.x + SPIN.width / 2, SPIN.y + SPIN.height / 2);
    // Several frames are run because the GUI may take a press and a release that arrive together
    // over more than one frame.
    frames(4);
    EXPECT_EQ(panel.presses, 1);
    EXPECT_EQ(gameButton.clickCount(), 0);
    // The point (500, 300) is outside both GUI rectangles, so only the game button lies beneath
    // it.
    click(500, 300);
    frames(4);
    EXPECT_EQ(gameButton.clickCount(), 1) << "a click beside the GUI reaches the game";
    EXPECT_EQ(panel.presses, 1);
}

TEST_F(WindowClick, WhilePressesSkipTheGuiAClickOnItsButtonReachesTheGameBeneath) {
    bool overlayHoldsInput = true;
    input.pressesSkipGui = [&overlayHoldsInput] { return overlayHoldsInput; };
    frames(1);
    click(SPIN.x + SPIN.width / 2, SPIN.y + SPIN.height / 2);
    frames(4);
    EXPECT_EQ(panel.presses, 0);
    EXPECT_EQ(gameButton.clickCount(), 1);
    overlayHoldsInput = false;
    click(SPIN.x + SPIN.width / 2, SPIN.y + SPIN.height / 2);
    frames(4);
    EXPECT_EQ(panel.presses, 1) << "once the overlay lets go, the GUI takes its presses again";
    EXPECT_EQ(gameButton.clickCount(), 1);
}

}  // namespace
}  // namespace sdltest
