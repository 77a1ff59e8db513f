// SlotSimpleGUI: the debug panel of a machine, drawn with the immediate-mode GUI.
//
// Placed on the machine's object, it draws spin, stop and scripted-spin
// buttons, the bet and lines buttons, free credits, a window with the pay
// table and the credit, bet and win readouts. Which of them a pass draws
// follows the machine's state; while the wins are shown but the first one has
// not been picked yet, only the pay table window (when open) is drawn. Each
// button is as wide as its label needs, 100 pixels at least. On the themed
// machine a press that changes the machine refreshes the game's HUD, as the
// game's own buttons do.
#pragma once

#include <array>
#include <string_view>

#include "engine/gui/gui.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace theme {

class SlotSimpleGUI : public engine::Component {
public:
    // The window of the pay table.
    static constexpr int PAYS_WINDOW_ID = 0;
    // Credits one press of "Get Credits" deposits.
    static constexpr int FREE_CREDITS = 100;
    // The symbol index every place of the "Supply Result" grid holds, and the grid's shape.
    static constexpr int SUPPLIED_SYMBOL = 1;
    static constexpr int SUPPLIED_REELS = 5;
    static constexpr int SUPPLIED_ROWS = 3;

    engine::GuiSkin skin;
    core::Slot* slot = nullptr;
    // While set, the pay table window is open.
    bool togglePays = false;

protected:
    void onCreated() override;
    void onGui() override;

private:
    // Draws what the machine's state calls for and returns the spin button's text; nullptr when the pass ends.
    const char* drawForState(engine::Gui& gui);
    // The winning line's readout and the spin's total won; false while no win has been picked yet.
    bool drawCurrentWin(engine::Gui& gui);
    void drawBetButtons(engine::Gui& gui);
    void drawSpinButtons(engine::Gui& gui, const char* spinText);
    void drawReadouts(engine::Gui& gui);
    void drawPayTable(engine::Gui& gui);
    // The themed HUD showing this machine, if there is one, shows what a press changed.
    void refreshHud() const;
    // The prefix followed by the number in decimal, valid until the next call.
    std::string_view withNumber(std::string_view prefix, int number);
    // The pay in decimal, or "-" for none.
    std::string_view payText(int pay);

    // Room for the longest text a pass formats: a prefix and an int with its sign.
    std::array<char, 48> text_{};
};

}  // namespace theme
