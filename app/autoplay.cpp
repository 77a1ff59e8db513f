#include "app/autoplay.h"

#include "app/named_controls.h"
#include "app/trace_writer.h"
#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace sandcove {

void Autoplay::onUpdate() {
    double now = engine().time().time;
    while (next_ < presses_.size() && presses_[next_].at <= now + 1e-9) press(presses_[next_++]);
}

void Autoplay::press(const ScriptedPress& scripted) {
    auto* controls = engine().findFirst<NamedControls>();
    engine::Button* button = controls != nullptr ? controls->find(scripted.control) : nullptr;
    nlohmann::json line = {{"press", scripted.control}, {"scriptLine", scripted.line}};
    if (button == nullptr) {
        line["ignored"] = "no control of that name in this scene";
        engine::logError("input line " + std::to_string(scripted.line) + ": no control named '" + scripted.control + "'");
    } else if (!button->isClickable()) {
        line["ignored"] = "not clickable";
    } else {
        if (scripted.result) {
            engine::SceneObject* machine = engine().findObject(machineName_);
            auto* slot = machine != nullptr ? machine->getComponent<core::Slot>() : nullptr;
            // The spin binding then spins with the result, as spinWithResult does. While the reels
            // turn the press stops them instead, and the result is kept out of the spin under way.
            const bool startsASpin =
                slot != nullptr && (slot->state == core::SlotState::ready || slot->state == core::SlotState::playingwins);
            if (startsASpin) {
                slot->suppliedResult = *scripted.result;
                slot->useSuppliedResult = true;
                line["result"] = *scripted.result;
            } else {
                line["resultIgnored"] = "the reels are turning";
            }
        }
        if (trace_ != nullptr) trace_->note(line);
        button->click();
        return;
    }
    if (trace_ != nullptr) trace_->note(line);
}

}  // namespace sandcove
