// The game's output on SDL: a resizable, high-DPI window with an accelerated
// renderer (software when no accelerated one opens), or, for screenshots, no
// window at all: SDL's offscreen video driver and a software renderer on a
// picture in memory, which needs neither a display nor a GPU.
//
// It hands the player's input on as the engine's own events, in output pixels
// (origin top left, y down, the renderer's pixels, which a high-DPI window has
// more of than its size in points): quit, a key of engine::Key going down (keyOf
// names which), a press of the mouse or a finger, a new output size. F11
// switches the window between full screen and windowed itself. SDL's events
// themselves go no further than the backend: the GUI drawn over the game gets
// them from the window.
// What happens to the app goes on as app events (appEventsOf): the window losing
// or gaining the input focus, being minimised or hidden and coming back, and on
// a phone the app going to the background, coming to the foreground, being ended
// by the system or running short of memory.
//
// SDL is told to leave SIGINT and SIGTERM alone: the engine's quit signals
// (engine/loop/quit_signals.h) end the game the ordinary way.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/backend/sdl/swipes.h"
#include "engine/backend/sdl/touch_presses.h"
#include "engine/base/result.h"
#include "engine/loop/app_event.h"
#include "engine/loop/key.h"

namespace engine::sdl {

class ImguiGuiBackend;

// What the window does with each kind of event; an empty handler drops the events of its kind.
struct WindowInput {
    // The player closed the window (or the system asked the program to end).
    std::function<void()> quit;
    // A key went down; repeats of a held key and keys the engine has no name for are left out.
    std::function<void(Key key)> keyDown;
    // The left mouse button or a finger went down at the output pixel: once per tap (touch_presses.h).
    std::function<void(float x, float y)> press;
    // Two fingers were held down together for a while.
    std::function<void()> twoFingerHold;
    // The finger that pressed swiped across the output before it lifted: -1 to the left, 1 to the right (swipes.h).
    std::function<void(int direction)> swipe;
    // The output has a new size in pixels.
    std::function<void(int width, int height)> resize;
    // Something happened to the app (app events in the order appEventsOf gives them).
    std::function<void(AppEvent event)> appEvent;
    // The GUI drawn over the game, or none: it sees every event first, and a press that lands on it does not reach
    // press.
    ImguiGuiBackend* gui = nullptr;
    // True while presses skip the GUI and go to press alone (an overlay over the game holds the input); without it
    // every press goes to the GUI first.
    std::function<bool()> pressesSkipGui;
};

// The engine's name for an SDL key; nothing for a key the engine has no name for.
std::optional<Key> keyOf(SDL_Keycode key);

// The app events an SDL event stands for, in the order to deliver them; empty for any other event.
// Focus lost and gained are the window's input focus; minimised or hidden pause, restored, maximised or shown resume
// (the engine ignores a resume without a pause); a phone's
// app going to the background loses the focus and pauses (before the system may stop it), and coming back to the
// foreground resumes and regains the focus; the system ending the app quits it; low memory is low memory.
std::span<const AppEvent> appEventsOf(const SDL_Event& event);

class SdlWindow {
public:
    struct Options {
        std::string title = "Sandcove";
        int width = 1280;
        int height = 720;
    };

    // Opens a window on the display; an error naming what failed when there is no display to open it on.
    // SDL_VIDEODRIVER=offscreen opens one on no display, which tests of the window's loop use.
    static Result<std::unique_ptr<SdlWindow>> open(const Options& options);
    // Makes an output of width x height pixels in memory, with no window: for screenshots.
    static Result<std::unique_ptr<SdlWindow>> openOffscreen(int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The window, or nullptr for an output in memory.
    SDL_Window* sdlWindow() const { return window_; }
    // The renderer SDL picked ("opengl", "software", ...), with " with vsync" when it waits for the display.
    std::string rendererDescription() const;
    bool isOffscreen() const { return window_ == nullptr; }
    // The size of the output in pixels.
    void outputSize(int& width, int& height) const;

    // Hands the events that came since the last call to the input's handlers.
    void pollEvents(const WindowInput& input);
    // Shows what was drawn; without vsync, or while the window is minimised or hidden (where the display does not
    // wait for it), waits out the rest of a 60th of a second, so the loop does not spin.
    void present();
    // Switches between full screen on the desktop's resolution and the window; nothing offscreen.
    void toggleFullScreen();
    // Writes what the output shows now as a PNG file.
    Result<void> savePng(const std::filesystem::path& file) const;

private:
    SdlWindow() = default;
    void handle(const SDL_Event& event, const WindowInput& input);
    // Offers the event to the input's GUI; true when it takes a press.
    static bool takenByGui(const SDL_Event& event, float x, float y, const WindowInput& input);
    void keyDown(const SDL_Event& event, const WindowInput& input);
    // The output pixel under a point of the window in points.
    void windowToOutput(float& x, float& y) const;
    // Where a mouse or finger event lies in output pixels; (0, 0) for other events.
    void eventPosition(const SDL_Event& event, float& x, float& y) const;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    Uint64 lastPresent_ = 0;
    TouchPresses touches_;
    Swipes swipes_;
};

}  // namespace engine::sdl
