#include "app/play/window_play.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/play/autoplay.h"
#include "app/scenes/debug_panel.h"
#include "app/scenes/scenes.h"
#include "app/scenes/sorting_layers.h"
#include "engine/backend/sdl/imgui_gui_backend.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/draw/sorting_layers.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_capture.h"
#include "engine/ui/pointer_input.h"

#ifdef __EMSCRIPTEN__
#include "app/play/page_status.h"
#endif

namespace sandcove {
namespace {

std::optional<int> parseDimension(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > MOST_PIXELS) {
        return std::nullopt;
    }
    return value;
}

bool hasRunItsCourse(const engine::Engine& engine, std::optional<long long> frames, std::optional<double> seconds) {
    if (frames) return engine.time().frameCount >= *frames;
    if (seconds) return engine.time().time >= *seconds;
    return false;
}

// The device's sound, or none with one warning when there is no device.
std::unique_ptr<engine::sdl::SdlAudio> openSound() {
    auto opened = engine::sdl::SdlAudio::open();
    if (!opened.ok()) {
        std::cerr << "sandcove: warning: no sound (" << opened.error().message << "); playing on silent\n";
        return nullptr;
    }
    return std::move(opened.value());
}

engine::Result<void> drawAndSave(engine::sdl::SceneDrawer& drawer, engine::sdl::ImguiGuiBackend& gui,
                                 engine::Engine& engine, engine::sdl::SdlWindow& output,
                                 const std::filesystem::path& file) {
    drawer.draw(engine);
    gui.draw();
    return output.savePng(file);
}

}  // namespace

std::optional<PixelSize> parsePixelSize(std::string_view text) {
    const std::size_t by = text.find('x');
    if (by == std::string_view::npos) return std::nullopt;
    std::optional<int> width = parseDimension(text.substr(0, by));
    std::optional<int> height = parseDimension(text.substr(by + 1));
    if (!width || !height) return std::nullopt;
    return PixelSize{*width, *height};
}

std::span<const std::string_view> controlsForKey(engine::Key key) {
    // A popup that takes the input takes the keys of its choices: the others do not reach the game beneath. While a
    // win is celebrated, the spin key first ends the celebration's count.
    static constexpr std::string_view SPIN[] = {"skip", "spin", "start", "collect", "wheelspin", "offerbet"};
    static constexpr std::string_view HOME[] = {"home", "close"};
    static constexpr std::string_view BONUS[] = {"bonus"};
    static constexpr std::string_view BET[] = {"bet"};
    static constexpr std::string_view BET_DOWN[] = {"betdown"};
    static constexpr std::string_view LINES[] = {"lines"};
    static constexpr std::string_view LINES_DOWN[] = {"linesdown"};
    static constexpr std::string_view MAX_BET[] = {"maxbet"};
    static constexpr std::string_view MUTE[] = {"mute"};
    static constexpr std::string_view WHEEL[] = {"wheel", "offerwheel"};
    static constexpr std::string_view PAYTABLE[] = {"paytable"};
    static constexpr std::string_view HISTORY[] = {"history"};
    static constexpr std::string_view AUTOPLAY[] = {"autoplay"};
    static constexpr std::string_view TURBO[] = {"turbo"};
    // With the autoplay panel open: the runs, then the stop conditions, in the panel's order.
    static constexpr std::string_view AUTO_CHOICES[][1] = {{"auto10"},      {"auto25"},     {"auto50"},
                                                           {"auto100"},     {"autobigwin"}, {"autobalance"},
                                                           {"autojackpot"}, {"autolevel"}};
    switch (key) {
        case engine::Key::space:
        case engine::Key::enter:
            return SPIN;
        case engine::Key::h:
        case engine::Key::backspace:
            return HOME;
        case engine::Key::f:
            return BONUS;
        case engine::Key::up:
            return BET;
        case engine::Key::down:
            return BET_DOWN;
        case engine::Key::right:
            return LINES;
        case engine::Key::left:
            return LINES_DOWN;
        case engine::Key::m:
            return MAX_BET;
        case engine::Key::s:
            return MUTE;
        case engine::Key::w:
            return WHEEL;
        case engine::Key::i:
            return PAYTABLE;
        case engine::Key::r:
            return HISTORY;
        case engine::Key::a:
            return AUTOPLAY;
        case engine::Key::t:
            return TURBO;
        case engine::Key::digit1:
        case engine::Key::digit2:
        case engine::Key::digit3:
        case engine::Key::digit4:
        case engine::Key::digit5:
        case engine::Key::digit6:
        case engine::Key::digit7:
        case engine::Key::digit8:
            return AUTO_CHOICES[static_cast<int>(key) - static_cast<int>(engine::Key::digit1)];
        default:
            return {};
    }
}

std::filesystem::path framePicture(const std::filesystem::path& directory, long long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
    return directory / name;
}

engine::sdl::WindowInput playerInput(engine::Engine& engine, const engine::sdl::SceneDrawer& drawer,
                                     Autoplay& presses) {
    engine::sdl::WindowInput input;
    input.quit = [&engine] { engine.quit(); };
    input.appEvent = [&engine](engine::AppEvent event) {
        [[maybe_unused]] const bool changed = engine.deliver(event);
#ifdef __EMSCRIPTEN__
        if (changed) notePageEvent(event);
#endif
    };
    input.twoFingerHold = [&engine] { showDebugPanel(engine, !debugPanelShown()); };
    // A swipe turns the page of the screen open over the game: to the left the next page, to the right the one before.
    input.swipe = [&engine, &presses](int direction) {
        static constexpr std::string_view NEXT[] = {"paytablenext", "historynext"};
        static constexpr std::string_view PREVIOUS[] = {"paytableprev", "historyprev"};
        if (engine::inputCaptor(engine) == nullptr) return;
        presses.pressFirstByPlayer(direction < 0 ? std::span<const std::string_view>(NEXT) : PREVIOUS);
    };
    input.keyDown = [&engine, &presses](engine::Key key) {
        if (key == engine::Key::escape) {
            // A page has nothing to go back to: the browser's own tab closes it.
#ifndef __EMSCRIPTEN__
            engine.quit();
#endif
        } else if (key == engine::Key::c) {
            presses.closeByPlayer();
        } else if (key == engine::Key::f1) {
            showDebugPanel(engine, !debugPanelShown());
        } else {
            presses.pressFirstByPlayer(controlsForKey(key));
        }
    };
    // A press lands on what was drawn last, through each canvas's letterbox in that frame's output.
    input.press = [&engine, &drawer, &presses](float x, float y) {
        engine::Button* button = engine::buttonAtPixel(engine, {x, y}, drawer.outputSize());
        if (button != nullptr) presses.pressByPlayer(*button);
    };
    // The scenes lay themselves out for the output's new shape.
    input.resize = [&engine](int width, int height) { engine.screen().setSize({width, height}); };
    return input;
}

void playInWindow(engine::Engine& engine, engine::sdl::SdlWindow& window, Autoplay& presses,
                  std::optional<long long> frames, std::optional<double> seconds) {
    engine::sdl::SceneDrawer drawer(window.renderer(), gameSortingLayers());
    drawer.setBackdropLayer(BACKDROP_LAYER);
    std::unique_ptr<engine::sdl::SdlAudio> sound = openSound();
    engine::sdl::ImguiGuiBackend gui(engine.gui(), window.sdlWindow(), window.renderer());
    engine::sdl::WindowInput input = playerInput(engine, drawer, presses);
    input.gui = &gui;
    // While an overlay holds the input, a press goes to the overlay and not to the GUI drawn over the game.
    input.pressesSkipGui = [&engine] { return engine::inputCaptor(engine) != nullptr; };
    // The time a frame takes to update and draw, waiting for the display left out: how much of a 60th it uses.
    std::chrono::steady_clock::duration working{};
    long long drawn = 0;
    // The recent frames' mean, for the page.
    double recentFrameMs = 0;
#ifdef __EMSCRIPTEN__
    publishPageStatus({&engine, &window, &recentFrameMs});
#endif
    while (!engine.quitRequested() && !hasRunItsCourse(engine, frames, seconds)) {
        window.pollEvents(input);
        if (engine.quitRequested()) break;
        const auto start = std::chrono::steady_clock::now();
        engine.runFrame();
        drawer.draw(engine);
        gui.draw();
        if (sound) sound->playPending(engine);
        const auto worked = std::chrono::steady_clock::now() - start;
        working += worked;
        ++drawn;
        recentFrameMs += (std::chrono::duration<double, std::milli>(worked).count() - recentFrameMs) / 30;
        window.present();
    }
#ifdef __EMSCRIPTEN__
    publishPageStatus({});
#endif
    if (drawn == 0) return;
    const double milliseconds = std::chrono::duration<double, std::milli>(working).count() / static_cast<double>(drawn);
    std::cout << "window: " << window.rendererDescription() << ", " << drawn << " frames, " << milliseconds
              << " ms a frame to update and draw\n";
}

engine::Result<void> playOffscreen(engine::Engine& engine, engine::sdl::SdlWindow& output, long long frames,
                                   const ScreenshotPlan& plan) {
    engine::sdl::SceneDrawer drawer(output.renderer(), gameSortingLayers());
    drawer.setBackdropLayer(BACKDROP_LAYER);
    engine::sdl::ImguiGuiBackend gui(engine.gui(), nullptr, output.renderer());
    // Only the frames that are saved are drawn: a drawing changes nothing in the game.
    for (long long i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.runFrame();
        const long long frame = engine.time().frameCount;
        if (plan.every > 0 && frame % plan.every == 0) {
            if (auto saved = drawAndSave(drawer, gui, engine, output, framePicture(plan.directory, frame)); !saved) {
                return saved;
            }
        }
    }
    if (plan.last) return drawAndSave(drawer, gui, engine, output, *plan.last);
    return {};
}

}  // namespace sandcove
