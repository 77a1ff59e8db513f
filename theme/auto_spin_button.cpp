#include "theme/auto_spin_button.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "theme/auto_spins.h"

namespace theme {

void AutoSpinButton::onUpdate() {
    if (autoSpins == nullptr) return;
    const bool running = autoSpins->running();
    if (image != nullptr) {
        const auto& wanted = running ? runningSprite : idleSprite;
        if (image->sprite != wanted) image->sprite = wanted;
    }
    // Written only on a change, so a steady frame builds no text.
    const int spinsLeft = running ? autoSpins->spinsLeft() : -1;
    if (label == nullptr || spinsLeft == shownSpinsLeft_) return;
    shownSpinsLeft_ = spinsLeft;
    label->text = running ? "STOP " + std::to_string(spinsLeft) : IDLE_TEXT;
}

void AutoSpinButton::remapReferences(const engine::CopyMap& copies) {
    autoSpins = copies.map(autoSpins);
    image = copies.map(image);
    label = copies.map(label);
}

}  // namespace theme
