#include "theme/max_bet_confirm.h"

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "engine/ui/text.h"

namespace theme {

using core::Slot;

void MaxBetConfirm::onEnabled() {
    subscriptions_.add<&MaxBetConfirm::onSpinBegin>(Slot::OnSpinBegin, this);
    subscriptions_.add<&MaxBetConfirm::onStakeChanged>(Slot::OnIncrementBetPerLine, this);
    subscriptions_.add<&MaxBetConfirm::onStakeChanged>(Slot::OnDecrementBetPerLine, this);
    subscriptions_.add<&MaxBetConfirm::onStakeChanged>(Slot::OnIncrementLinesPlayed, this);
    subscriptions_.add<&MaxBetConfirm::onStakeChanged>(Slot::OnDecrementLinesPlayed, this);
}

void MaxBetConfirm::onDisabled() {
    subscriptions_.removeAll();
    close();
}

void MaxBetConfirm::onUpdate() {
    if (asking_ && engine().time().time >= askedUntil_) cancel("no second press in time");
}

void MaxBetConfirm::remapReferences(const engine::CopyMap& copies) {
    credits = copies.map(credits);
    label = copies.map(label);
}

void MaxBetConfirm::press() {
    if (asking_) {
        confirm();
    } else {
        ask();
    }
}

void MaxBetConfirm::ask() {
    asking_ = true;
    askedUntil_ = engine().time().time + confirmSeconds;
    if (label != nullptr) {
        ownText_ = label->text;
        label->text = ASK_TEXT;
    }
    OnMaxBetAsked.raise();
}

void MaxBetConfirm::confirm() {
    // Closed first: playing every line raises a line change, which would otherwise cancel.
    close();
    if (credits == nullptr) return;
    credits->betMaxPerLine();
    credits->playAllLines();
    OnMaxBetConfirmed.raise(credits->betPerLine, credits->linesPlayed);
}

void MaxBetConfirm::cancel(const std::string& reason) {
    if (!asking_) return;
    close();
    OnMaxBetCancelled.raise(reason);
}

void MaxBetConfirm::close() {
    if (asking_ && label != nullptr) label->text = ownText_;
    asking_ = false;
}

void MaxBetConfirm::onSpinBegin(core::SlotWinData* /*data*/) { cancel("a spin began"); }

void MaxBetConfirm::onStakeChanged(int /*value*/) { cancel("the bet or the lines changed"); }

}  // namespace theme
