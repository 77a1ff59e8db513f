// The debug panel (SlotSimpleGUI) on the themed game's machine: shown from the
// start with --debug-panel, switched on and off with F1 in the window. The
// choice holds for the rest of the run, so the slot scene built again after
// the lucky wheel shows the panel as it was left.
#pragma once

#include "engine/gui/gui.h"

namespace engine {
class Engine;
}

namespace core {
class Slot;
}

namespace sandcove {

// The skin of the panel: the default text sizes; the panel widens a button whose label needs more than 100 pixels.
engine::GuiSkin debugGuiSkin();
// The skin of the demo shell: the menu's buttons are as wide as their text, which is larger.
engine::GuiSkin demoGuiSkin();

// Whether the panel is shown on the themed machine.
bool debugPanelShown();
// Shows or hides the panel on the themed machine of the loaded scene, now and in every slot scene built later.
void showDebugPanel(engine::Engine& engine, bool shown);
// Puts the panel on the machine when it is to be shown: the slot scene's builder calls it.
void placeDebugPanel(core::Slot& machine);

}  // namespace sandcove
