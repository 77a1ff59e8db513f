// SandcoveGUI: readouts by the machine's state, each rebuilt only on change.
#include "theme/sandcove_gui.h"

#include <charconv>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "theme/leveling.h"
#include "theme/machine_lookup.h"
#include "theme/play_money.h"
#include "theme/scatters.h"
#include "wins/slot_wins.h"

namespace theme {

namespace {

// Decimal digits with a leading minus for negative values, no grouping.
void writePlain(std::string& text, int value) {
    // Room for "-2147483648"; the text's own small buffer holds it, so this does not allocate.
    std::array<char, 12> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // to_chars writes no terminating zero, so the text ends at written.ptr: 250 gives exactly
    // three characters.
    text.assign(digits.data(), written.ptr);
}

}  // namespace

SandcoveGUI* SandcoveGUI::Instance = nullptr;

void SandcoveGUI::onStarted() {
    Instance = this;
    slot = findMachineFor(*this, "the bet, lines, win and credits readouts stay blank");
    updateUI();
}

void SandcoveGUI::onDestroyed() {
    // A HUD started later may have taken Instance over; destroying the older one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

void SandcoveGUI::remapReferences(const engine::CopyMap& copies) {
    // The list holds the addresses of the fields, so the loop rewrites the fields themselves. slot
    // is left out because onStarted finds it by name.
    for (engine::Text** text : {&bet, &lines, &won, &credits, &winReadout, &scatter5, &scatter6, &scatter7, &level}) {
        *text = copies.map(*text);
    }
    leveling = copies.map(leveling);
    scatters = copies.map(scatters);
}

// --- the update operations

void SandcoveGUI::updateUI() {
    updateBet();
    updateWon();
    updateCredits();
    updateLines();
    updateLevel();
    updateScatters();
}

// Asks the slot anew at each call. A slot without credits also gives nullptr, and the update
// operations then leave their texts alone.
const core::SlotCredits* SandcoveGUI::purse() const { return slot != nullptr ? slot->refs.credits : nullptr; }

void SandcoveGUI::updateBet() {
    if (const core::SlotCredits* purse = this->purse()) show(*bet, betShown_, Form::money, purse->totalBet());
}

void SandcoveGUI::updateWon() {
    if (const core::SlotCredits* purse = this->purse()) show(*won, wonShown_, Form::money, purse->lastWin);
}

void SandcoveGUI::updateCredits() {
    const core::SlotCredits* purse = this->purse();
    if (purse == nullptr) return;
    show(*credits, creditsShown_, Form::money, purse->totalCreditsReadout());
    storeCredits(purse->totalCredits());
}

void SandcoveGUI::updateLines() {
    if (const core::SlotCredits* purse = this->purse()) show(*lines, linesShown_, Form::plain, purse->linesPlayed);
}

void SandcoveGUI::updateLevel() { show(*level, levelShown_, Form::plain, leveling->GetLevel()); }

void SandcoveGUI::updateScatters() {
    const std::array<engine::Text*, 3> pots{scatter5, scatter6, scatter7};
    for (std::size_t i = 0; i < pots.size(); ++i) {
        show(*pots[i], potsShown_[i], Form::money, scatters->GetScatter(static_cast<int>(i)));
    }
}

// --- each frame

void SandcoveGUI::onUpdate() {
    // Without the machine only the pots, which do not come from it, refresh.
    if (slot != nullptr && !presentState()) return;
    updateScatters();
}

bool SandcoveGUI::presentState() {
    switch (slot->state) {
        case core::SlotState::spinning:
            show(*won, wonShown_, Form::goodLuck);
            clearWinReadout();
            break;
        case core::SlotState::playingwins:
            // Until the display shows its first win, nothing refreshes, not even the pots.
            return presentWin();
        case core::SlotState::ready:
            followCountUp();
            [[fallthrough]];
        case core::SlotState::snapping:
        case core::SlotState::dirty:
            show(*won, wonShown_, Form::blank);
            clearWinReadout();
            break;
    }
    return true;
}

void SandcoveGUI::followCountUp() {
    const core::SlotCredits* credits = purse();
    const bool counting = credits != nullptr && credits->queue > 0;
    // The frame after the end too, so the readout settles on the whole amount.
    if (counting || countingUp_) updateCredits();
    countingUp_ = counting;
}

bool SandcoveGUI::presentWin() {
    // Needs a SlotWins on the same object as the Slot while wins are playing.
    const wins::SlotWins& display = *slot->getComponent<wins::SlotWins>();
    if (display.currentWin == nullptr) return false;
    // The gap between two wins blanks only the win's own text; the last win and the credits go on
    // refreshing below.
    if (display.isBetweenWins()) {
        clearWinReadout();
    } else {
        showWinReadout(display.currentWin->readout);
    }
    updateWon();
    updateCredits();
    return true;
}

// --- writing the texts

void SandcoveGUI::show(engine::Text& text, Shown& shown, Form form, int value) {
    if (shown.form == form && shown.value == value) return;
    shown = {form, value};
    switch (form) {
        case Form::unset:
        case Form::blank:
            text.text.clear();
            break;
        case Form::goodLuck:
            text.text = GOOD_LUCK;
            break;
        case Form::plain:
            writePlain(text.text, value);
            break;
        case Form::money:
            text.text = formatPlayMoney(value);
            break;
    }
}

void SandcoveGUI::showWinReadout(const std::string& readout) {
    if (winReadout->text != readout) winReadout->text = readout;
}

void SandcoveGUI::clearWinReadout() {
    if (!winReadout->text.empty()) winReadout->text.clear();
}

// With 500 owned and no stored key, getInt returns ~500, which is -501; the two differ, so 500 is
// written.
void SandcoveGUI::storeCredits(int owned) {
    engine::Settings& settings = engine().settings();
    // The fallback ~owned never equals owned, so a missing key is written too.
    if (settings.getInt(core::SlotCredits::CREDITS_KEY, ~owned) == owned) return;
    settings.setInt(core::SlotCredits::CREDITS_KEY, owned);
}

}  // namespace theme
