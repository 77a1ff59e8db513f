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

#include <string>
#include <string_view>

#include "core/slot_types.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace theme {

class SlotCallbacks : public engine::Component {
public:
    core::Slot* slot = nullptr;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void onSlotStateChangeTo(core::SlotState state);
    void onSlotStateChangeFrom(core::SlotState state);
    void onSpinBegin(core::SlotWinData* data);
    void onSpinInsufficentCredits();
    void onSpinSnap();
    void onSpinDone(int totalWon, int timesWin);
    void onSpinDoneNoWins();
    void onLineWinComputed(core::SlotWinData* data);
    void onLineWinDisplayed(core::SlotWinData* data, bool isFirstLoop);
    void onAllWinsComputed(const core::SlotWinSpin& win, int timesBet);
    void onScatterSymbolHit(const core::SlotScatterHitData& hit);
    void onAnticipationScatterBegin(const core::SlotScatterHitData& hit);
    void onWinDisplayedCycle(int count);
    void onLinkedSymbolLanded(int reel, const std::string& chain);

    void log(std::string_view text) const;

    engine::Subscriptions subscriptions_;
};

}  // namespace theme
