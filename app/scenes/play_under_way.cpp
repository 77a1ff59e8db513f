#include "app/scenes/play_under_way.h"

#include <algorithm>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "wheel/lucky_wheel.h"

namespace sandcove {
namespace {

bool spinUnderWay(const core::Slot& slot) {
    if (slot.state == core::SlotState::spinning || slot.state == core::SlotState::snapping) return true;
    // A win sits in the queue while it is counted up.
    return slot.refs.credits != nullptr && slot.refs.credits->queue != 0;
}

}  // namespace

bool PlayUnderWay::holdsInterruptions() const {
    // From the press to the credited prize, the wheel keeps spinning set.
    if (const Kestrelo::LuckyWheel* wheel = Kestrelo::LuckyWheel::Instance(); wheel != nullptr && wheel->spinning) {
        return true;
    }
    engine().findAll(machines_);
    return std::any_of(machines_.begin(), machines_.end(), [](const core::Slot* slot) { return spinUnderWay(*slot); });
}

void addPlayUnderWay(engine::Engine& engine) {
    engine::SceneObject& object = engine.createObject("PlayUnderWay");
    object.addComponent<PlayUnderWay>();
    object.markPersistent();
}

}  // namespace sandcove
