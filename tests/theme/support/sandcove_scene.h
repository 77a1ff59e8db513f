// A small Sandcove slot scene for the theme's tests: a five-reel machine
// named "Sandcove" (window of three rows, one line) with SandcoveCallbacks,
// the experience meter carrying Leveling, and the jackpot pots.
//
// The symbols: shells (no pay), the "Jackpot" scatter (table pays 2 for 4,
// 10 for 5 to 7, 3 for 8, per credit bet per line) and a three-piece linked
// chain named "boat". Every symbol carries an animation controller.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/slot.h"
#include "engine/base/random.h"
#include "engine/loop/engine.h"
#include "theme/leveling.h"
#include "theme/sandcove_callbacks.h"
#include "theme/scatters.h"

namespace wins {
class SlotCompute;
}

namespace testsupport {

constexpr int SHELL = 0;
constexpr int JACKPOT = 1;
constexpr int BOAT_TOP = 2;
constexpr int BOAT_MID = 3;
constexpr int BOAT_BOTTOM = 4;

struct SceneOptions {
    std::string jackpotSetName = "Jackpot";
    bool persistant = true;
    bool debugMode = true;
    bool withCallbacks = true;
};

struct SandcoveScene {
    core::Slot* slot = nullptr;
    core::SlotCredits* credits = nullptr;
    wins::SlotCompute* compute = nullptr;
    theme::SandcoveCallbacks* callbacks = nullptr;
    engine::SceneObject* meter = nullptr;
    theme::Leveling* leveling = nullptr;
    theme::Scatters* scatters = nullptr;
};

// Builds the scene; nothing has started until the first frame.
SandcoveScene buildSandcoveScene(engine::Engine& engine, const SceneOptions& options = {});

// A window (5 reels x 3 rows) of shells with jackpots in its first cells, reel by reel.
std::vector<std::vector<int>> windowWithJackpots(int jackpots);
// The same window as a whole-reel grid (5 rows, the indent rows shells).
std::vector<std::vector<int>> reelsWithJackpots(int jackpots);
// Spins the machine onto the window result and runs frames until the reels rest.
void spinOnto(engine::Engine& engine, core::Slot& slot, const std::vector<std::vector<int>>& window, bool freeSpin);

// A generator state whose next draws the predicate accepts, for steering the engine's random range.
std::uint64_t stateWhose(const std::function<bool(engine::PseudoRandom&)>& accept);
// Makes the engine's next range draw from 1 to 9999 fall below the pots' growth threshold.
void holdPotsForOneFrame();

// The number of handlers of each of the controller's 26 events, by event name.
std::map<std::string, std::size_t> handlerCounts();

// The events, sorted by name, that lose exactly one handler when the component
// is disabled; fails the test if any loses more.
std::vector<std::string> eventsListenedBy(engine::Component& component);

}  // namespace testsupport
