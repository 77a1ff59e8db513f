/*
 * Keeps composing apart from writing: two functions build text from plain values, and the log
 * functions choose where it goes, with debugMode tested before the text is built except for linked
 * chains.
 */
#include "theme/callback_log.h"

#include "core/slot.h"
#include "engine/base/log.h"

namespace theme {

std::string winLineText(const core::SlotWinData& win) {
    return "win line " + std::to_string(win.lineNumber) + " :: set: " + win.setName + " (" +
           std::to_string(win.setIndex) + ") paid: " + std::to_string(win.paid) +
           " matches: " + std::to_string(win.matches);
}

std::string linkedChainText(int reel, std::string_view chain) {
    return "OnLinkedSymbolLanded:" + std::to_string(reel) + " : " + std::string(chain);
}

void logState(const core::Slot& slot, std::string_view prefix, core::SlotState state) {
    if (!slot.debugMode) return;
    slot.log(std::string(prefix) + core::toString(state));
}

void logWinLine(const core::Slot& slot, const core::SlotWinData& win) {
    if (slot.debugMode) slot.log(winLineText(win));
}

void logLinkedChain(const core::Slot& slot, int reel, std::string_view chain) {
    // Composed ahead of any debug check, because the platform log needs the text in either mode.
    std::string text = linkedChainText(reel, chain);
    slot.log(text);
    engine::logInfo(text);
}

}  // namespace theme
