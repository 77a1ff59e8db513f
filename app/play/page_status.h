// What the page of the browser build can read of the game in play, as one JSON text: the scene, the coins (and
// the credits readout, which counts up to them) and bet, the last level rewarded,
// whether the reels turn, the time a frame takes, and where the controls are drawn on the page, so the page and its
// tests can follow the game and tap its buttons.
//
//   {"frame": 812, "scene": "slot", "credits": 1000, "storedCredits": 1000, "creditsText": "1,000", "bet": 1,
//    "lines": 20, "levelRewarded": 2, "state": "ready", "spinning": false, "paused": false,
//    "orientation": "landscape", "frameMs": 1.9,
//    "buttons": {"spin": {"x": 300, "y": 700, "w": 120, "h": 60}, ...}}
//
// Button rectangles are in the page's CSS pixels from the canvas's top left corner. The page calls the exported
// sandcove_status() (browser build only) between frames.
#pragma once

#include <string>

#include "engine/loop/app_event.h"

namespace engine {
class Engine;
}

namespace engine::sdl {
class SdlWindow;
}

namespace sandcove {

// The parts of the game in play the status is read from; each must outlive its publication.
struct PageStatusSources {
    engine::Engine* engine = nullptr;
    const engine::sdl::SdlWindow* window = nullptr;
    // The mean time of the last frames' update and draw, in milliseconds.
    const double* frameMs = nullptr;
};

// The status as JSON text; "{}" while nothing is published.
std::string pageStatusJson(const PageStatusSources& sources);

// Tells the page's console what the game heard of the page: "sandcove: paused" when it is hidden, and so on.
void notePageEvent(engine::AppEvent event);

// Makes the sources the ones sandcove_status() reads; a default PageStatusSources withdraws them.
void publishPageStatus(const PageStatusSources& sources);

}  // namespace sandcove
