#include "theme/machine_lookup.h"

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"

namespace theme {

core::Slot* findMachine(const engine::Engine& engine) {
    engine::SceneObject* machine = engine.findObject(MACHINE_NAME);
    return machine == nullptr ? nullptr : machine->getComponent<core::Slot>();
}

bool creditsPersist(const core::Slot* slot) {
    return slot != nullptr && slot->refs.credits != nullptr && slot->refs.credits->persistant;
}

}  // namespace theme
