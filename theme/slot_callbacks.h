// SlotCallbacks: a plain logger of a machine's events, the pattern a theme's
// handler component starts from.
//
// While enabled it listens to 14 class-wide events of the controller and
// writes one debug line for each through the controller's log. Besides
// logging, it hides the paylines when a spin begins and turns each counted
// scatter symbol upright (rotation zero on all axes). It awards no
// experience, pays no jackpot and fires no animation. The linked-chain line
// also goes straight to the platform log, whatever the debug mode.
#pragma once

#include <string_view>

#include "theme/slot_event_handlers.h"

namespace theme {

class SlotCallbacks : public SlotEventHandlers {
protected:
    std::string_view componentName() const override { return "SlotCallbacks"; }
    void listen() override;

private:
    void onSpinBegin(core::SlotWinData* data);
    void onLineWinComputed(core::SlotWinData* data);
    void onLineWinDisplayed(core::SlotWinData* data, bool isFirstLoop);
    void onScatterSymbolHit(const core::SlotScatterHitData& hit);
};

}  // namespace theme
