/*
 * Finds the machine's Slot by its object's name and tells whether its credits are kept.
 * findMachineFor adds a log line to findMachine, so a caller with its own message uses findMachine
 * directly.
 */
#include "theme/machine_lookup.h"

#include <string>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace theme {

core::Slot* findMachine(const engine::Engine& engine) {
    engine::SceneObject* machine = engine.findObject(MACHINE_NAME);
    return machine == nullptr ? nullptr : machine->getComponent<core::Slot>();
}

core::Slot* findMachineFor(const engine::Component& user, std::string_view withoutIt) {
    core::Slot* slot = findMachine(user.engine());
    if (slot == nullptr) {
        engine::logError(user.className() + " on '" + user.object().name() + "': no object named " +
                         std::string(MACHINE_NAME) + " carries a Slot; " + std::string(withoutIt));
    }
    return slot;
}

bool creditsPersist(const core::Slot* slot) {
    // Tests run left to right, so a failed look-up can be passed straight in and gives false.
    return slot != nullptr && slot->refs.credits != nullptr && slot->refs.credits->persistant;
}

}  // namespace theme
