/*
 * Draws the debug panel anew on every GUI pass and acts on a press in the same pass, where the
 * button call returns true. onGui prepares the style, draws the pay table window if open, then
 * lets drawForState choose by the machine's state; a null spin text ends the pass before the spin
 * buttons and readouts. Apart from togglePays, what is shown comes from the Slot and its credits
 * object, and both must be present before the first pass.
 */
#include "theme/slot_simple_gui.h"

#include <string>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "wins/slot_wins.h"

namespace theme {
namespace {

constexpr int PANEL_FONT_SIZE = 18;
constexpr int READOUT_FONT_SIZE = 22;

std::string withNumber(const char* text, int number) { return text + std::to_string(number); }

// A pay of 0 shows as a dash, so the pays 0, 5, 20 read "-", "5", "20".
std::string payText(int pay) { return pay == 0 ? "-" : std::to_string(pay); }

}  // namespace

void SlotSimpleGUI::onCreated() { slot = getComponent<core::Slot>(); }

void SlotSimpleGUI::onGui() {
    engine::Gui& gui = engine().gui();
    // Starting from the component's own skin undoes the larger label font that drawReadouts left
    // behind in the previous pass.
    gui.skin = skin;
    gui.skin.label.alignment = engine::TextAnchor::middleCenter;
    gui.skin.label.fontSize = PANEL_FONT_SIZE;
    const float w = gui.screenWidth();
    const float h = gui.screenHeight();
    if (togglePays) {
        // The window leaves a tenth of the screen free on each side: on 1000 by 600 it sits at
        // 100, 60 and measures 800 by 480.
        gui.window(PAYS_WINDOW_ID, {0.1F * w, 0.1F * h, 0.8F * w, 0.8F * h}, "Pays", [&] { drawPayTable(gui); });
    }
    const char* spinText = drawForState(gui);
    if (spinText == nullptr) return;
    drawSpinButtons(gui, spinText);
    drawReadouts(gui);
}

// Bet buttons are drawn only when ready or playing wins, so this panel offers no way to change the
// bet while the reels turn or are being stopped.
const char* SlotSimpleGUI::drawForState(engine::Gui& gui) {
    switch (slot->state) {
        case core::SlotState::ready:
            drawBetButtons(gui);
            return "Spin";
        case core::SlotState::spinning:
            return "Stop";
        case core::SlotState::playingwins:
            if (!drawCurrentWin(gui)) return nullptr;
            drawBetButtons(gui);
            return "Spin";
        case core::SlotState::snapping:
        case core::SlotState::dirty:
            return "Spin";
    }
    return "Spin";
}

// Returns false both when no SlotWins sits on the object and when it has no current win;
// drawForState then skips the bet buttons too.
bool SlotSimpleGUI::drawCurrentWin(engine::Gui& gui) {
    const auto* display = getComponent<wins::SlotWins>();
    if (display == nullptr || display->currentWin == nullptr) return false;
    const float w = gui.screenWidth();
    const float h = gui.screenHeight();
    gui.label({0, h - 125, w, 50}, display->currentWin->readout);
    gui.label({0, h - 75, w, 50}, withNumber("Total Won: ", slot->refs.credits->lastWin));
    return true;
}

// Each label is built before its press is handled, so the button shows its new number from the
// next pass on. The readouts come later in the same pass and already read the changed purse.
void SlotSimpleGUI::drawBetButtons(engine::Gui& gui) {
    core::SlotCredits& purse = *slot->refs.credits;
    const float w = gui.screenWidth();
    const float h = gui.screenHeight();
    if (gui.button({w - 250, h - 50, 100, 50}, withNumber("Lines Played: ", purse.linesPlayed))) purse.incLinesPlayed();
    if (gui.button({w - 150, h - 50, 100, 50}, withNumber("Bet Per Line: ", purse.betPerLine))) purse.incBetPerLine();
    if (gui.button({w - 150, 25, 100, 50}, "Get Credits")) purse.depositCredits(FREE_CREDITS);
    // The window was handled earlier in onGui, so a press here opens or closes it on the next
    // pass.
    if (gui.button({w - 250, 25, 100, 50}, togglePays ? "Hide Pays" : "Show Pays")) togglePays = !togglePays;
}

void SlotSimpleGUI::drawSpinButtons(engine::Gui& gui, const char* spinText) {
    const float h = gui.screenHeight();
    // One button both starts and stops: the call is the same whatever the text says, and the Slot
    // decides what it means in its current state.
    if (gui.button({50, h - 100, 100, 50}, spinText)) slot->spin(false);
    if (gui.button({50, h - 50, 100, 50}, "Spin & Wait")) slot->spinWaitForResult(false);
    if (gui.button({175, h - 50, 100, 50}, "Supply Result")) {
        // The outer list is by reel and the inner by row: five lists of {1, 1, 1}.
        const core::SuppliedResult allOnes(SUPPLIED_REELS, std::vector<int>(SUPPLIED_ROWS, SUPPLIED_SYMBOL));
        slot->supplyResultToSpin(allOnes);
    }
}

void SlotSimpleGUI::drawReadouts(engine::Gui& gui) {
    const core::SlotCredits& purse = *slot->refs.credits;
    const float w = gui.screenWidth();
    const float h = gui.screenHeight();
    // Changed only after the panel's other labels are drawn, so just the two readouts below get
    // the larger size.
    gui.skin.label.fontSize = READOUT_FONT_SIZE;
    gui.label({0, 0, w, 50}, withNumber("Credits: ", purse.totalCreditsReadout()));
    gui.label({0, h - 50, w, 50}, withNumber("Total Bet: ", purse.totalBet()));
}

void SlotSimpleGUI::drawPayTable(engine::Gui& gui) const {
    // The table's style stays inside the window: the panel's own labels keep theirs.
    const engine::GuiStyle panelLabel = gui.skin.label;
    const engine::Color panelColor = gui.contentColor;
    gui.skin.label.alignment = engine::TextAnchor::middleLeft;
    gui.contentColor = engine::Color::black();
    for (std::size_t i = 0; i < slot->symbolSets.size(); ++i) {
        const float y = 60 + 30 * static_cast<float>(i);
        gui.label({25, y, 200, 50}, i < slot->symbolSetNames.size() ? slot->symbolSetNames[i] : std::string());
        // A symbol set without an entry in setPays keeps its name in the table but gets no
        // numbers.
        if (i >= slot->setPays.size()) continue;
        const std::vector<int>& pays = slot->setPays[i].pays;
        for (std::size_t j = 0; j < pays.size(); ++j) {
            // Column j stands for j + 1 symbols: j = 2 is drawn at x = 350 under the heading "3".
            // The headings are drawn along with the first set, so its pays decide how many there
            // are.
            const float x = 250 + 50 * static_cast<float>(j);
            if (i == 0) gui.label({x, 30, 50, 50}, std::to_string(j + 1));
            gui.label({x, y, 50, 50}, payText(pays[j]));
        }
    }
    gui.skin.label = panelLabel;
    // contentColor belongs to the GUI and not to the skin, so the skin assignment in onGui would
    // not bring it back; left black, it would carry over to later drawing.
    gui.contentColor = panelColor;
}

}  // namespace theme
