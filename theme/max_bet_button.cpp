// MaxBetButton: presents like the bet button.
#include "theme/max_bet_button.h"

#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace theme {

void MaxBetButton::onStarted() {
    slot = engine().findObject("Sandcove")->getComponent<core::Slot>();
    button = getComponent<engine::Button>();
}

void MaxBetButton::onUpdate() { presentBetControl(*button, slot->state, enabledSprite, disabledSprite); }

}  // namespace theme
