#include "theme/slot_simple_gui.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "theme/sandcove_gui.h"
#include "wins/slot_wins.h"

namespace theme {
namespace {

constexpr int PANEL_FONT_SIZE = 18;
constexpr int READOUT_FONT_SIZE = 22;
// Buttons are this wide, or as wide as their label when it needs more room.
constexpr float BUTTON_WIDTH = 100;
constexpr float BUTTON_HEIGHT = 50;
// The right-hand buttons end this far from the screen's right edge.
constexpr float RIGHT_MARGIN = 50;
// The least gap between "Spin & Wait" and "Supply Result".
constexpr float BUTTON_GAP = 25;

float buttonWidth(const engine::Gui& gui, std::string_view label) {
    return std::max(BUTTON_WIDTH, gui.measureButton(label).x);
}

}  // namespace

std::string_view SlotSimpleGUI::withNumber(std::string_view prefix, int number) {
    // Formatted into the panel's own buffer, so that a pass allocates nothing; the GUI copies the text at once.
    char* end = std::copy(prefix.begin(), prefix.end(), text_.begin());
    end = std::to_chars(end, text_.data() + text_.size(), number).ptr;
    return {text_.data(), static_cast<std::size_t>(end - text_.data())};
}

std::string_view SlotSimpleGUI::payText(int pay) { return pay == 0 ? std::string_view("-") : withNumber({}, pay); }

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

void SlotSimpleGUI::drawBetButtons(engine::Gui& gui) {
    core::SlotCredits& purse = *slot->refs.credits;
    const float right = gui.screenWidth() - RIGHT_MARGIN;
    const float h = gui.screenHeight();
    // Two pairs at the right edge, each button as wide as its label needs: the right one is measured first.
    const float betWidth = buttonWidth(gui, withNumber("Bet Per Line: ", purse.betPerLine));
    const std::string_view lines = withNumber("Lines Played: ", purse.linesPlayed);
    const float linesWidth = buttonWidth(gui, lines);
    if (gui.button({right - betWidth - linesWidth, h - BUTTON_HEIGHT, linesWidth, BUTTON_HEIGHT}, lines)) {
        purse.incLinesPlayed();
        refreshHud();
    }
    if (gui.button({right - betWidth, h - BUTTON_HEIGHT, betWidth, BUTTON_HEIGHT},
                   withNumber("Bet Per Line: ", purse.betPerLine))) {
        purse.incBetPerLine();
        refreshHud();
    }
    const char* pays = togglePays ? "Hide Pays" : "Show Pays";
    const float creditsWidth = buttonWidth(gui, "Get Credits");
    const float paysWidth = buttonWidth(gui, pays);
    if (gui.button({right - creditsWidth, 25, creditsWidth, BUTTON_HEIGHT}, "Get Credits")) {
        purse.depositCredits(FREE_CREDITS);
        refreshHud();
    }
    if (gui.button({right - creditsWidth - paysWidth, 25, paysWidth, BUTTON_HEIGHT}, pays)) togglePays = !togglePays;
}

void SlotSimpleGUI::drawSpinButtons(engine::Gui& gui, const char* spinText) {
    const float h = gui.screenHeight();
    if (gui.button({50, h - 100, buttonWidth(gui, spinText), BUTTON_HEIGHT}, spinText)) {
        slot->spin(false);
        refreshHud();
    }
    const float waitWidth = buttonWidth(gui, "Spin & Wait");
    if (gui.button({50, h - BUTTON_HEIGHT, waitWidth, BUTTON_HEIGHT}, "Spin & Wait")) {
        slot->spinWaitForResult(false);
        refreshHud();
    }
    const float supplyX = std::max(175.0F, 50 + waitWidth + BUTTON_GAP);
    if (gui.button({supplyX, h - BUTTON_HEIGHT, buttonWidth(gui, "Supply Result"), BUTTON_HEIGHT}, "Supply Result")) {
        const core::SuppliedResult allOnes(SUPPLIED_REELS, std::vector<int>(SUPPLIED_ROWS, SUPPLIED_SYMBOL));
        slot->supplyResultToSpin(allOnes);
    }
}

void SlotSimpleGUI::refreshHud() const {
    // The game's HUD refreshes after the presses of its own buttons; the panel's presses change the same purse.
    if (SandcoveGUI* hud = SandcoveGUI::Instance; hud != nullptr && hud->slot == slot) hud->updateUI();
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

void SlotSimpleGUI::drawPayTable(engine::Gui& gui) {
    // The table's style stays inside the window: the panel's own labels keep theirs.
    const engine::GuiStyle panelLabel = gui.skin.label;
    const engine::Color panelColor = gui.contentColor;
    gui.skin.label.alignment = engine::TextAnchor::middleLeft;
    gui.contentColor = engine::Color::black();
    for (std::size_t i = 0; i < slot->symbolSets.size(); ++i) {
        const float y = 60 + 30 * static_cast<float>(i);
        gui.label({25, y, 200, 50}, i < slot->symbolSetNames.size() ? slot->symbolSetNames[i] : std::string_view());
        if (i >= slot->setPays.size()) continue;
        const std::vector<int>& pays = slot->setPays[i].pays;
        for (std::size_t j = 0; j < pays.size(); ++j) {
            const float x = 250 + 50 * static_cast<float>(j);
            if (i == 0) gui.label({x, 30, 50, 50}, std::to_string(j + 1));
            gui.label({x, y, 50, 50}, payText(pays[j]));
        }
    }
    gui.skin.label = panelLabel;
    gui.contentColor = panelColor;
}

}  // namespace theme
