// WheelButton: picture and clickability by the machine's state.
#include "theme/wheel_button.h"

#include "engine/ui/button.h"

namespace theme {

bool canLeaveForTheWheel(core::SlotState state) {
    return state == core::SlotState::ready || state == core::SlotState::playingwins;
}

void WheelButton::present(core::SlotState state) {
    const bool pressable = canLeaveForTheWheel(state);
    showButtonPicture(*button, pressable ? enabledSprite : disabledSprite);
    button->interactable = pressable;
}

}  // namespace theme
