// The parts of a machine that the controller and the purse call without
// knowing them: the evaluation of the stopped reels, the display of the
// spin's wins and the drawn paylines. Components above core implement them
// beside the controller on the machine object; the controller finds each
// with getComponent on the interface.
#pragma once

#include "core/slot_types.h"

namespace core {

// Turns the symbols standing on the stopped reels into the spin's wins.
class WinEvaluator {
public:
    // Evaluates every played payline, the scatter sets and linked chains; raises the win events.
    virtual SlotWinSpin calculateAllLinesWins() = 0;

protected:
    ~WinEvaluator() = default;
};

// Shows the wins of the latest spin.
class WinDisplay {
public:
    // The win shown now, or nullptr.
    virtual SlotWinData* shownWin() const = 0;
    // Ends any presentation and clears the marks, the counters and the paylines.
    virtual void reset() = 0;

protected:
    ~WinDisplay() = default;
};

// Shows and hides the machine's paylines.
class PaylineDisplay {
public:
    // Shows the lines below upTo and hides the others.
    virtual void displayLines(int upTo) = 0;
    // Hides every line.
    virtual void hideLines() = 0;

protected:
    ~PaylineDisplay() = default;
};

}  // namespace core
