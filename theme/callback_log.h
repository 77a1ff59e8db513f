// The log lines the machine's event handlers write, shared by the theme's
// handlers and the plain reference logger.
//
// Lines go through the controller's log, which writes only in debug mode;
// the composed lines are built only then, so a machine out of debug mode
// spends nothing on them. The linked-chain line is the exception: it also
// goes straight to the platform log, always.
#pragma once

#include <string>
#include <string_view>

#include "core/slot_types.h"

namespace core {
class Slot;
}

namespace theme {

// "win line <line> :: set: <name> (<set>) paid: <paid> matches: <matches>".
std::string winLineText(const core::SlotWinData& win);
// "OnLinkedSymbolLanded:<reel> : <chain>".
std::string linkedChainText(int reel, std::string_view chain);

// Logs the prefix followed by the state's name.
void logState(const core::Slot& slot, std::string_view prefix, core::SlotState state);
// Logs the win line of the record.
void logWinLine(const core::Slot& slot, const core::SlotWinData& win);
// Logs the linked-chain line, and writes it to the platform log whatever the debug mode.
void logLinkedChain(const core::Slot& slot, int reel, std::string_view chain);

}  // namespace theme
