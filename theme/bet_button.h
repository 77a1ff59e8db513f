// BetButton: gives the bet button its picture and clickability by the state
// of the machine.
//
// The bet can change only while the machine is ready or showing wins, so the
// button is usable then and greyed out while the reels turn or are being
// stopped; the dirty state leaves it as it is. While the machine's autoplay
// (AutoSpins) runs it is greyed out too, as autoplay keeps the stake.
#pragma once

#include "theme/machine_control_presenter.h"

namespace theme {

class BetButton : public MachineControlPresenter {
protected:
    void present(core::SlotState state) override;
};

}  // namespace theme
