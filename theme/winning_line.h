// WinningLine: draws the payline of the win being shown, alone, while the
// machine presents its wins, so the player sees which line paid (each line in
// its own colour, wins::SlotLines).
//
// It sits on the machine object beside Slot and SlotLines. Each time a line win
// is shown the drawn lines are switched to that one line; a scatter win, which
// lies on no line, and the pause between two wins show none. The presentation's
// reset at the next spin hides the lines as before. Without SlotLines beside it
// the component does nothing.
#pragma once

#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
struct SlotWinData;
}

namespace wins {
class SlotLines;
}

namespace theme {

class WinningLine : public engine::Component {
protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void onLineWinDisplayed(core::SlotWinData* win, bool isFirstLoop);
    void onBeginDelayBetweenLineWinDisplayed(core::SlotWinData* win);

    wins::SlotLines* lines_ = nullptr;
    engine::Subscriptions subscriptions_;
};

}  // namespace theme
