// Button clicks.
#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

bool Button::click() {
    if (!isClickable()) return false;
    // Counted before the listeners run, so one that reads clickCount() sees this click included; a
    // refused click leaves the count alone.
    ++clickCount_;
    onClick.raise();
    return true;
}

Image* Button::image() const { return targetGraphic != nullptr ? targetGraphic : getComponent<Image>(); }

void Button::remapReferences(const CopyMap& copies) { targetGraphic = copies.map(targetGraphic); }

}  // namespace engine
