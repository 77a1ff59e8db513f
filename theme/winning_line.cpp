#include "theme/winning_line.h"

#include "core/slot.h"
#include "wins/slot_lines.h"

namespace theme {

void WinningLine::onEnabled() {
    lines_ = getComponent<wins::SlotLines>();
    if (lines_ == nullptr) return;
    subscriptions_.add<&WinningLine::onLineWinDisplayed>(core::Slot::OnLineWinDisplayed, this);
    subscriptions_.add<&WinningLine::onBeginDelayBetweenLineWinDisplayed>(
        core::Slot::OnBeginDelayBetweenLineWinDisplayed, this);
}

void WinningLine::onDisabled() { subscriptions_.removeAll(); }

void WinningLine::onLineWinDisplayed(core::SlotWinData* win, bool /*isFirstLoop*/) {
    if (win == nullptr || win->setType != core::SetsType::normal || win->lineNumber < 0) {
        lines_->hideLines();
        return;
    }
    lines_->showOnlyLine(win->lineNumber);
}

void WinningLine::onBeginDelayBetweenLineWinDisplayed(core::SlotWinData* /*win*/) { lines_->hideLines(); }

}  // namespace theme
