// MachineControlPresenter: the machine look-up and the per-frame presentation its controls share.
#include "theme/machine_control_presenter.h"

#include "core/slot.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "theme/machine_lookup.h"

namespace theme {

// Two SpriteRefs are equal when they point to the same sprite object, so calling this every frame
// with an unchanged picture writes nothing to the image.
void showButtonPicture(engine::Button& button, const SpriteRef& sprite) {
    engine::Image& image = *button.image();
    if (image.sprite != sprite) image.sprite = sprite;
}

void MachineControlPresenter::onStarted() {
    slot = findMachineFor(*this, "the button keeps its picture and clickability");
    button = getComponent<engine::Button>();
}

void MachineControlPresenter::onUpdate() {
    // Keeps the promise made to derived controls: present runs with a valid slot.
    if (slot == nullptr) return;
    present(slot->state);
}

void MachineControlPresenter::show(const SpriteRef& sprite, bool clickable) {
    show(sprite);
    button->interactable = clickable;
}

void MachineControlPresenter::show(const SpriteRef& sprite) { showButtonPicture(*button, sprite); }

}  // namespace theme
