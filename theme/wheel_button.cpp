// WheelButton: picture and clickability by the machine's state.
#include "theme/wheel_button.h"

#include "core/slot.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "theme/machine_lookup.h"

namespace theme {

bool canLeaveForTheWheel(core::SlotState state) {
    return state == core::SlotState::ready || state == core::SlotState::playingwins;
}

void WheelButton::onStarted() {
    slot = findMachineFor(*this, "the button keeps its picture and clickability");
    button = getComponent<engine::Button>();
}

void WheelButton::onUpdate() {
    if (slot == nullptr) return;
    const bool pressable = canLeaveForTheWheel(slot->state);
    showButtonPicture(*button, pressable ? enabledSprite : disabledSprite);
    button->interactable = pressable;
}

}  // namespace theme
