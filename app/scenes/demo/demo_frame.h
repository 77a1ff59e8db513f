// The demo shell's frame around a machine.
//
// The demo's machines have no cabinet: each gets two bands in the frame layer, one above and one below the window
// of its visible rows, reaching to the edges of the view, so the rows above and below the window, where symbols
// enter and leave, stay hidden. The machine is placed (and scaled down when it would not fit) so that its window
// sits centred in the view, clear of the debug panel's top row and its bottom rows.
#pragma once

#include "engine/base/math.h"

namespace core {
class Slot;
}

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace sandcove {

// Names of the two bands.
inline constexpr const char* TOP_BAND_NAME = "FrameTop";
inline constexpr const char* BOTTOM_BAND_NAME = "FrameBottom";

// The box the machine's visible rows cover, in the machine's own units about its place, measured from its
// configuration and its first symbol's picture as the reels lay their rows out; empty without a symbol picture.
engine::Bounds visibleRowsBox(const core::Slot& slot);

// Places and scales the machine (not yet created) to fit the view between the debug panel's rows, and puts the two
// bands under parent, around the window the machine will show.
void frameDemoMachine(engine::Engine& engine, engine::SceneObject& parent, core::Slot& slot);

}  // namespace sandcove
