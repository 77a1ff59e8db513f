// `sandcove play` drawn: in a window on the display, with the player's mouse,
// fingers and keys, or offscreen on the fixed-step clock, writing screenshots.
//
// Keys press the scene's named controls: Space or Enter spin (and stop the
// reels), Up and Down raise and lower the bet, Right and Left the lines, M the
// maximum bet, S the sound switch where the scene has one, W opens the lucky
// wheel; in the wheel Space or Enter spin it and collect the prize on show, H
// or Backspace go home to the slot. F1 shows and hides the debug panel on the
// themed machine. Esc quits, F11 switches full screen.
// Clicks and touches press the button drawn under them. While an ad is on show
// it takes every press; Esc still quits.
// The window losing or gaining the focus, being minimised or hidden and coming
// back, and a phone's app lifecycle reach the game as its app events (pause,
// resume, focus lost and gained, low memory, quitting).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/loop/key.h"

namespace engine {
class Engine;
}

namespace engine::sdl {
class SceneDrawer;
class SdlWindow;
struct WindowInput;
}  // namespace engine::sdl

namespace sandcove {

class Autoplay;

// A size in pixels, as --size gives it ("1920x1080").
struct PixelSize {
    int width = 0;
    int height = 0;
};

// The size a "WIDTHxHEIGHT" text names, each 1 to MOST_PIXELS; nothing when it names none.
inline constexpr int MOST_PIXELS = 16384;
std::optional<PixelSize> parsePixelSize(std::string_view text);

// The names of the controls a key presses, in order of preference (empty for none): the key presses the first
// of them that the scene has and can press now, so Space spins the reels, or in the wheel collects the prize on
// show, else spins the wheel.
std::span<const std::string_view> controlsForKey(engine::Key key);

// Where the frames of an offscreen run go.
struct ScreenshotPlan {
    // The last frame's picture, if asked for.
    std::optional<std::filesystem::path> last;
    // Every `every`-th frame goes to directory/frame-000123.png; 0 for none.
    long long every = 0;
    std::filesystem::path directory;
};

// The file of frame `frame` in the directory: frame-000123.png.
std::filesystem::path framePicture(const std::filesystem::path& directory, long long frame);

// What the window does with the player's input: quit the game (closing the window, Esc), press the named control
// of a key, press the button drawn under a click or a touch, through the letterbox of the drawer's last frame.
engine::sdl::WindowInput playerInput(engine::Engine& engine, const engine::sdl::SceneDrawer& drawer, Autoplay& presses);

// Plays in the window until the game quits (Esc, closing the window, a quit signal) or, when given, the frames
// or the seconds of game time have run. Sound plays through the default device, or not at all when none opens.
void playInWindow(engine::Engine& engine, engine::sdl::SdlWindow& window, Autoplay& presses,
                  std::optional<long long> frames, std::optional<double> seconds);

// Runs `frames` frames offscreen and writes the screenshots of the plan; an error naming the first that could not
// be written, after which the run stops.
engine::Result<void> playOffscreen(engine::Engine& engine, engine::sdl::SdlWindow& output, long long frames,
                                   const ScreenshotPlan& plan);

}  // namespace sandcove
