// SlotManager: the demo shell, a menu of machines drawn with the immediate-mode GUI.
//
// Pressing an entry of the menu hides the scene's "title" object and makes a
// copy of that entry's machine template, handing it the shell's credits; an
// "Exit Slot" button takes the machine's credits back, keeps them in the
// stored settings under "credits" and destroys the machine. While a machine
// runs, its purse keeps the credits; the shell stores them from the purse
// when the app pauses or quits as well, so a game ended with a machine loaded
// starts the next one from its balance. The credits taken back are the ones
// the player owns, a win still counting up included.
//
// On a portrait screen (taller than wide) the menu is a column, one machine
// to a row, the rows as far apart as the two rows of three on a landscape one.
//
// One machine at a time: the menu loads at most one per pass and none while a
// machine is loaded. "Exit Slot" is not offered while the reels turn, so the
// stake of a spin is always paid by its result.
#pragma once

#include <array>
#include <string>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"
#include "engine/scene/weak_ref.h"

namespace core {
class Slot;
}

namespace engine {
class SceneObject;
}

namespace theme {

class SlotManager : public engine::Component {
public:
    // Stored key of the shell's credits, apart from the machines' own keys.
    static constexpr const char* CREDITS_KEY = "credits";
    // The object the shell makes for itself when the scene holds none.
    static constexpr const char* OBJECT_NAME = "SlotManager";
    // The scene object the shell hides while a machine runs.
    static constexpr const char* TITLE_NAME = "title";
    static constexpr const char* EXIT_LABEL = "Exit Slot";

    // One button of the menu: its label and the name of the machine's object template in the resources.
    struct MenuEntry {
        std::string label;
        std::string templateName;
    };
    static constexpr std::size_t MENU_SIZE = 6;
    static constexpr std::size_t MENU_ROW_SIZE = 3;
    // Pixels from one row of the menu to the next.
    static constexpr float MENU_ROW_SPACING = 50;

    bool loadCredits = false;
    int credits = 0;
    engine::GuiSkin skin;
    engine::WeakRef<engine::SceneObject> title;
    engine::WeakRef<core::Slot> slot;
    // Two rows of three, in order (a column of six in portrait).
    std::array<MenuEntry, MENU_SIZE> menu;

    // The first active shell of the loaded scenes, cached until it is destroyed or the app quits; when there is
    // none, a new object "SlotManager" carrying one. An engine must be running.
    static SlotManager& instance();

    // Copies the template of that name into the scene and hands the machine the shell's credits; true when a
    // machine was loaded. A missing template, one without a Slot, or a machine already loaded is logged and
    // loads nothing.
    bool loadSlot(const std::string& name);
    // Takes the machine's credits back, stores them and destroys the machine; true when it did. While the reels
    // turn it is logged and the machine stays.
    bool unloadSlot();
    // Stores credits under "credits" and writes the settings out.
    void saveCredits();
    // The balance as it stands: the loaded machine's credits (a win counting up included), else credits.
    int liveCredits() const;

protected:
    void onCreated() override;
    void onGui() override;
    void onAppPaused() override;
    void onQuitting() override;

private:
    // Takes the loaded machine's balance into credits and stores it.
    void storeLiveCredits();
    // True while the loaded machine's reels turn or stop.
    bool spinUnderWay() const;
    void drawMenu(engine::Gui& gui);
    // The entry pressed in the row of count entries from first, or nullptr.
    const MenuEntry* drawMenuRow(engine::Gui& gui, engine::GuiRect area, std::size_t first, std::size_t count);
    void drawExit(engine::Gui& gui);
    void setTitleActive(bool active) const;

    // The copy of the template, whose root is destroyed on unload (the Slot may sit below it).
    engine::WeakRef<engine::SceneObject> loaded_;
};

}  // namespace theme
