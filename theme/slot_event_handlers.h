// SlotEventHandlers: the base of the components that react to a machine's
// class-wide events, the theme's handlers and the plain reference logger.
//
// When enabled it takes the Slot beside it and listens to the ten events
// whose handling is a debug line alone, the same for every handler: the state
// changes, a spin short of credits, snapped, done, done without wins, all
// wins computed, a scatter anticipation begun, a win cycle shown and a linked
// chain landed. Then the derived component adds its own handlers in listen.
// Without a Slot it reports that, naming the component, and listens to
// nothing. Disabled, it takes back every handler it added.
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

class SlotEventHandlers : public engine::Component {
public:
    core::Slot* slot = nullptr;

protected:
    void onEnabled() override;
    void onDisabled() override;

    // The component's class name, for the report of a missing Slot.
    virtual std::string_view componentName() const = 0;
    // Adds the derived component's own handlers; called once the Slot is found.
    virtual void listen() = 0;

    void log(std::string_view text) const;

    engine::Subscriptions subscriptions_;

private:
    void onSlotStateChangeTo(core::SlotState state);
    void onSlotStateChangeFrom(core::SlotState state);
    void onSpinInsufficentCredits();
    void onSpinSnap();
    void onSpinDone(int totalWon, int timesWin);
    void onSpinDoneNoWins();
    void onAllWinsComputed(const core::SlotWinSpin& win, int timesBet);
    void onAnticipationScatterBegin(const core::SlotScatterHitData& hit);
    void onWinDisplayedCycle(int count);
    void onLinkedSymbolLanded(int reel, const std::string& chain);
};

}  // namespace theme
