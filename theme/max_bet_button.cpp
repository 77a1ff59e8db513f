// MaxBetButton: presents like the bet button.
#include "theme/max_bet_button.h"

#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "theme/machine_lookup.h"

namespace theme {

// Keeps the results of both look-ups so that the per-frame update needs no search by name.
// findMachine itself logs nothing, unlike findMachineFor.
void MaxBetButton::onStarted() {
    slot = findMachine(engine());
    button = getComponent<engine::Button>();
}

void MaxBetButton::onUpdate() { presentBetControl(*button, slot->state, enabledSprite, disabledSprite); }

}  // namespace theme
