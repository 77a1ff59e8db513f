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

// In any other state, or without the machine, a scripted result is not handed over.
bool Autoplay::pressStartsASpin() const {
    engine::SceneObject* machine = engine().findObject(machineName_);
    const auto* slot = machine != nullptr ? machine->getComponent<core::Slot>() : nullptr;
    return slot != nullptr && (slot->state == core::SlotState::ready || slot->state == core::SlotState::playingwins);
}

void Autoplay::press(const ScriptedPress& scripted) {
    auto* controls = engine().findFirst<NamedControls>();
    const NamedControls::Control* control = controls != nullptr ? controls->find(scripted.control) : nullptr;
    nlohmann::json line = {{"press", scripted.control}, {"scriptLine", scripted.line}};
    if (control == nullptr) {
        line["ignored"] = "no control of that name in this scene";
        engine::logError("input line " + std::to_string(scripted.line) + ": no control named '" + scripted.control + "'");
    } else if (!control->button->isClickable()) {
        line["ignored"] = "not clickable";
    } else if (scripted.result && control->pressWithResult && pressStartsASpin()) {
        line["result"] = *scripted.result;
        note(line);
        // The controller lands the result, or drops it when it refuses the spin.
        control->pressWithResult(*scripted.result);
        return;
    } else {
        // While the reels turn the press stops them, and the result stays out of the spin under way.
        if (scripted.result) line["resultIgnored"] = "the reels are turning";
        note(line);
        control->button->click();
        return;
    }
    note(line);
}

// Without a trace writer, presses work as usual and nothing is recorded.
void Autoplay::note(const nlohmann::json& line) {
    if (trace_ != nullptr) trace_->note(line);
}

}  // namespace sandcove
