// Scripted presses for headless play: one JSON object a line, for example
//   {"at": 1.5, "press": "spin"}
//   {"at": 9.0, "press": "spin", "result": [[0, 1, 2], [3, 3, 3], [-1, 4, -1]]}
//   {"at": 2.0, "gui": "Spin"}
//   {"at": 3.0, "press": "resize", "size": "1170x2532"}
//   {"at": 4.0, "press": "autoplay", "spins": 25}
// "at" is the moment in seconds of game time, "press" the name of a control
// (or one of the presses of the app itself, "pause", "resume", "focuslost",
// "focusgained" and "closead", app/play/autoplay.h),
// "gui" instead the text of a button of the immediate-mode GUI (the demo shell,
// the debug panel), pressed in the next GUI pass that draws it,
// "result" (spin only) the symbols to land: [reel][window row from the top],
// a negative entry left to the random draw, "size" (resize only) the screen's
// new size in pixels, WIDTHxHEIGHT, as turning a phone gives it, "spins" (autoplay only) the
// number of auto spins to start, 1 to 1000. Blank lines and lines starting
// with '#' are skipped. Whether a result fits the machine (its shape, its
// symbol indices) is known only once the scene has built the machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/slot_config.h"
#include "core/supplied_result.h"
#include "engine/base/result.h"
#include "engine/loop/screen.h"

namespace sandcove {

// The press that gives the screen a new size.
inline constexpr const char* RESIZE_PRESS = "resize";
// The press that starts (with "spins") and stops the player's autoplay.
inline constexpr const char* AUTOPLAY_PRESS = "autoplay";

// What a scripted press goes to.
enum class PressTarget { control, guiButton };

struct ScriptedPress {
    double at = 0;
    // The name of the control, or the text of the GUI button.
    std::string control;
    std::optional<core::SuppliedResult> result;
    // Line of the script, for messages.
    int line = 0;
    PressTarget target = PressTarget::control;
    // The screen's new size, for a resize press.
    std::optional<engine::ScreenSize> size;
    // The number of auto spins an autoplay press starts.
    std::optional<int> spins;
};

// Reads a script; every bad line is reported with its number, and the presses come sorted by moment.
engine::Result<std::vector<ScriptedPress>> readInputScript(const std::filesystem::path& file);
engine::Result<std::vector<ScriptedPress>> parseInputScript(const std::string& text);

// The results that do not fit the machine (not reels x window rows, or naming no symbol of it), one line each
// with its script line, or nothing. Checked once the scene has built the machine, before the first frame.
std::optional<std::string> resultsUnfitForMachine(const std::vector<ScriptedPress>& presses,
                                                  const core::SlotConfig& machine);

}  // namespace sandcove
