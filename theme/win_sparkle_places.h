// WinSparklePlaces: moves the places where the win sparkles burst onto the
// symbols of the win being shown, at their corners, so the sparkles ring the
// winning symbols instead of covering their faces.
//
// Each time a win is shown, place i goes to a corner of the win's symbol
// i modulo the number of its symbols (the matched ones of a line win, every
// counted one of a scatter win), the corners taken in turn: top left, top
// right, bottom right, bottom left. The places are the emitTransforms of the
// ParticleShare that bursts the sparkles; between wins they stay where they
// were, and the sparkles are off anyway. cornerInset is how far inside the
// symbol's half width and height a corner lies (1 is on its edge).
#pragma once

#include <vector>

#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
struct SlotWinData;
}  // namespace core

namespace engine {
class Transform;
}

namespace theme {

class WinSparklePlaces : public engine::Component {
public:
    core::Slot* slot = nullptr;
    std::vector<engine::Transform*> places;
    float cornerInset = 0.85F;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void onLineWinDisplayed(core::SlotWinData* win, bool isFirstLoop);

    engine::Subscriptions subscriptions_;
};

}  // namespace theme
