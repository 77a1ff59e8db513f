// A UI button: a press runs its click listeners, in the order they were added.
//
// A click reaches the listeners only while the button takes input (see
// Selectable). The target graphic is the picture that shows the button; when
// unset, the Image on the same object serves.
//
// A copy keeps the switch and the target graphic (redirected into the copied
// tree) but no listeners: a listener belongs to whatever added it, and the
// copy is bound on its own.
#pragma once

#include "engine/loop/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Image;

class Button : public Selectable {
public:
    Image* targetGraphic = nullptr;
    Event<> onClick;

    Button() = default;
    Button(const Button& other) : Selectable(other), targetGraphic(other.targetGraphic) {}

    // True when a click would reach the listeners.
    bool isClickable() const { return isInteractable(); }
    // Runs the click listeners if the button is clickable; returns whether it was.
    bool click();
    // The clicks that reached the listeners so far; the drawing backend shows each as a short press.
    int clickCount() const { return clickCount_; }
    // The target graphic, else the Image on the same object, else nullptr.
    Image* image() const;

protected:
    void remapReferences(const CopyMap& copies) override;

private:
    int clickCount_ = 0;
};

}  // namespace engine
