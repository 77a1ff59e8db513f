#include "app/scenes/debug_panel.h"

#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "theme/machine_lookup.h"
#include "theme/slot_simple_gui.h"

namespace sandcove {
namespace {

bool shownInThisRun = false;

}  // namespace

engine::GuiSkin debugGuiSkin() { return {}; }

engine::GuiSkin demoGuiSkin() {
    engine::GuiSkin skin;
    skin.button.fontSize = 24;
    skin.box.fontSize = 24;
    return skin;
}

bool debugPanelShown() { return shownInThisRun; }

void showDebugPanel(engine::Engine& engine, bool shown) {
    shownInThisRun = shown;
    core::Slot* machine = theme::findMachine(engine);
    if (machine == nullptr) return;
    auto* panel = machine->getComponent<theme::SlotSimpleGUI>();
    if (shown && panel == nullptr) placeDebugPanel(*machine);
    if (!shown && panel != nullptr) engine.destroy(*panel);
}

void placeDebugPanel(core::Slot& machine) {
    if (!shownInThisRun || machine.getComponent<theme::SlotSimpleGUI>() != nullptr) return;
    machine.object().addComponent<theme::SlotSimpleGUI>().skin = debugGuiSkin();
}

}  // namespace sandcove
