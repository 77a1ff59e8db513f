// The demo shell's paytable: an INFO button, shown while a machine is loaded, opens the paytable of that machine,
// whichever of the menu it is.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace theme {
class SlotManager;
}

namespace sandcove {

// Puts the INFO button and the paytable on the canvas, with the named controls that reach them.
void addDemoPaytable(engine::Engine& engine, engine::SceneObject& canvas, theme::SlotManager& shell);

}  // namespace sandcove
