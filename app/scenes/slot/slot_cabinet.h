// The slot scene's machine in its cabinet.
//
// The cabinet holds the machine, the beach behind it, the water behind its
// reels, its frame, its sign (a text mesh above the reels) and the win
// sparkles, which burst over each reel in turn while the wins are shown. The
// frame covers the whole view but for a window onto the machine's visible
// rows, drawn for the machine at the centre of the view (tools/art/make_scene.py):
// its bands hide the rows above and below them, where symbols enter and leave. The machine's symbol templates are
// dressed before the machine is created, so that every copy in its pools carries the dressing: each symbol puts its
// first picture back when it leaves the reels, undoing what a win animation left on it, and the scatter symbols
// sparkle. The sign and the sparkles are drawn in the effects layer, over the reels.
#pragma once

#include <filesystem>

namespace core {
class Slot;
}

namespace engine {
class Engine;
}

namespace sandcove {

// Loads the machine file and builds the cabinet around it; without a machine (each problem of the file is
// logged), returns nullptr.
core::Slot* buildCabinet(engine::Engine& engine, const std::filesystem::path& machineFile);

}  // namespace sandcove
