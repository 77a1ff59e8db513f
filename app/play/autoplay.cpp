#include "app/play/autoplay.h"

#include <algorithm>

#include "app/play/trace_writer.h"
#include "app/scenes/named_controls.h"
#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/ui/input_capture.h"

namespace sandcove {
namespace {

// Game time is a sum of frame steps, which can fall a rounding error short of a moment the script names
// (ten steps of 0.1 s make 0.9999999999999999 s); the press is still due in that frame.
constexpr double MOMENT_SLACK = 1e-9;

// Why the engine would do nothing with the event now, or nothing when it would act on it.
std::optional<std::string> unchangedBy(const engine::Engine& engine, engine::AppEvent event) {
    switch (event) {
        case engine::AppEvent::paused:
            if (engine.paused()) return "the game is paused already";
            break;
        case engine::AppEvent::resumed:
            if (!engine.paused()) return "the game is not paused";
            break;
        case engine::AppEvent::focusLost:
            if (!engine.focused()) return "the game has lost the focus already";
            break;
        case engine::AppEvent::focusGained:
            if (engine.focused()) return "the game has the focus already";
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<engine::AppEvent> appEventOfPress(std::string_view name) {
    if (name == "pause") return engine::AppEvent::paused;
    if (name == "resume") return engine::AppEvent::resumed;
    if (name == "focuslost") return engine::AppEvent::focusLost;
    if (name == "focusgained") return engine::AppEvent::focusGained;
    return std::nullopt;
}

void Autoplay::onUpdate() {
    settleGuiPresses();
    double now = engine().time().time;
    while (next_ < presses_.size() && presses_[next_].at <= now + MOMENT_SLACK) press(presses_[next_++]);
}

bool Autoplay::pressStartsASpin() const {
    engine::SceneObject* machine = engine().findObject(machineName_);
    const auto* slot = machine != nullptr ? machine->getComponent<core::Slot>() : nullptr;
    return slot != nullptr && (slot->state == core::SlotState::ready || slot->state == core::SlotState::playingwins);
}

const NamedControls::Control* Autoplay::findControl(std::string_view name) const {
    auto* controls = engine().findFirst<NamedControls>();
    if (controls == nullptr) return nullptr;
    // Controls may share a name (a choice on the HUD and in a popup, each popup's close): the press goes to the
    // one that takes it now, else to the first of the name.
    const NamedControls::Control* first = nullptr;
    for (const NamedControls::Control& control : controls->all()) {
        if (control.name != name) continue;
        if (first == nullptr) first = &control;
        if (reaches(control) && control.isPressable()) return &control;
    }
    return first;
}

bool Autoplay::reaches(const NamedControls::Control& control) const {
    // An action has no place on screen: an overlay that holds the input holds it from every action.
    if (control.button == nullptr) return engine::inputCaptor(engine()) == nullptr;
    return engine::inputReaches(engine(), control.button->object());
}

void Autoplay::onQuitting() { settleGuiPresses(); }

void Autoplay::pressGuiButton(const ScriptedPress& scripted) {
    note({{"gui", scripted.control}, {"scriptLine", scripted.line}});
    engine().gui().pressNextPass(scripted.control);
    guiPressesInFlight_.emplace_back(scripted.control, scripted.line);
}

void Autoplay::settleGuiPresses() {
    if (guiPressesInFlight_.empty()) return;
    // Each button of the pass takes the first press of its text, as the GUI hands them out.
    std::vector<const engine::Gui::Drawn*> buttons;
    for (const engine::Gui::Drawn& drawn : engine().gui().lastPass()) {
        if (drawn.kind == engine::Gui::Drawn::Kind::button) buttons.push_back(&drawn);
    }
    for (const auto& [text, line] : guiPressesInFlight_) {
        auto taker = std::find_if(buttons.begin(), buttons.end(),
                                  [&text = text](const engine::Gui::Drawn* drawn) { return drawn->text == text; });
        if (taker != buttons.end()) {
            buttons.erase(taker);
            continue;
        }
        note({{"gui", text}, {"scriptLine", line}, {"dropped", "the GUI pass drew no button of that text"}});
    }
    guiPressesInFlight_.clear();
}

std::optional<std::string> Autoplay::inputTakenBy() const {
    const engine::InputCapture* captor = engine::inputCaptor(engine());
    if (captor == nullptr) return std::nullopt;
    return captor->what + " takes the input";
}

void Autoplay::pressClose(nlohmann::json line) {
    const engine::InputCapture* captor = engine::inputCaptor(engine());
    engine::Button* close = captor != nullptr ? captor->dismiss : nullptr;
    if (captor == nullptr) {
        pressUncapturedClose(std::move(line));
        return;
    }
    if (close == nullptr || !close->isClickable()) {
        line["ignored"] = captor->what + " cannot be closed yet";
    } else {
        line["closes"] = captor->what;
        note(line);
        close->click();
        return;
    }
    note(line);
}

// With nothing holding the input, "close" goes to a popup shown without taking it, such as the level-up's.
void Autoplay::pressUncapturedClose(nlohmann::json line) {
    const NamedControls::Control* control = findControl(CLOSE_PRESS);
    if (control == nullptr || !control->isPressable()) {
        line["ignored"] = "nothing is open to close";
        note(line);
        return;
    }
    note(line);
    control->press();
}

void Autoplay::closeByPlayer() { pressClose({{"press", CLOSE_PRESS}, {"by", "player"}}); }

void Autoplay::pressAppEvent(const ScriptedPress& scripted, engine::AppEvent event) {
    nlohmann::json line = {{"press", scripted.control}, {"scriptLine", scripted.line}};
    if (auto unchanged = unchangedBy(engine(), event)) line["ignored"] = *unchanged;
    note(line);
    // The engine notes what it delivered through the trace's own line.
    engine().deliver(event);
}

void Autoplay::pressCloseAd(const ScriptedPress& scripted) {
    nlohmann::json line = {{"press", scripted.control}, {"scriptLine", scripted.line}};
    const engine::InputCapture* captor = engine::inputCaptor(engine());
    engine::Button* close = captor != nullptr ? captor->dismiss : nullptr;
    if (captor == nullptr) {
        line["ignored"] = "no ad is on show";
    } else if (close == nullptr || !close->isClickable()) {
        line["ignored"] = "the ad's close button has not appeared yet";
    } else {
        note(line);
        close->click();
        return;
    }
    note(line);
}

void Autoplay::pressResize(const ScriptedPress& scripted) {
    const engine::ScreenSize size = *scripted.size;
    nlohmann::json line = {{"press", scripted.control},
                           {"size", std::to_string(size.width) + "x" + std::to_string(size.height)},
                           {"orientation", engine::toString(size.orientation())},
                           {"scriptLine", scripted.line}};
    if (engine().screen().size() == size) line["ignored"] = "the screen has that size already";
    note(line);
    // The screen turns whatever holds the input: an ad on show is laid out again with the rest.
    engine().screen().setSize(size);
}

void Autoplay::press(const ScriptedPress& scripted) {
    if (auto event = appEventOfPress(scripted.control); event && scripted.target == PressTarget::control) {
        pressAppEvent(scripted, *event);
        return;
    }
    if (scripted.size && scripted.target == PressTarget::control) {
        pressResize(scripted);
        return;
    }
    if (scripted.control == CLOSE_AD_PRESS && scripted.target == PressTarget::control) {
        pressCloseAd(scripted);
        return;
    }
    if (scripted.control == CLOSE_PRESS && scripted.target == PressTarget::control) {
        pressClose({{"press", scripted.control}, {"scriptLine", scripted.line}});
        return;
    }
    const NamedControls::Control* control =
        scripted.target == PressTarget::control ? findControl(scripted.control) : nullptr;
    // The overlay that holds the input takes only the presses of its own controls.
    if (auto taken = inputTakenBy(); taken && (control == nullptr || !reaches(*control))) {
        const char* kind = scripted.target == PressTarget::guiButton ? "gui" : "press";
        note({{kind, scripted.control}, {"scriptLine", scripted.line}, {"ignored", *taken}});
        return;
    }
    if (scripted.target == PressTarget::guiButton) {
        pressGuiButton(scripted);
        return;
    }
    nlohmann::json line = {{"press", scripted.control}, {"scriptLine", scripted.line}};
    if (control == nullptr) {
        line["ignored"] = "no control of that name in this scene";
        engine::logError("input line " + std::to_string(scripted.line) + ": no control named '" + scripted.control +
                         "'");
    } else if (!control->isPressable()) {
        line["ignored"] = "not clickable";
    } else if (scripted.spins && control->pressWithCount) {
        line["spins"] = *scripted.spins;
        note(line);
        control->pressWithCount(*scripted.spins);
        return;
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
        control->press();
        return;
    }
    note(line);
}

bool Autoplay::pressByPlayer(std::string_view name) {
    const NamedControls::Control* control = findControl(name);
    if (control == nullptr) return false;
    pressControlByPlayer(*control);
    return true;
}

void Autoplay::pressControlByPlayer(const NamedControls::Control& control) {
    nlohmann::json line = {{"press", control.name}, {"by", "player"}};
    if (auto taken = inputTakenBy(); taken && !reaches(control)) {
        line["ignored"] = *taken;
        note(line);
        return;
    }
    if (!control.isPressable()) {
        line["ignored"] = "not clickable";
        note(line);
        return;
    }
    note(line);
    control.press();
}

void Autoplay::pressFirstByPlayer(std::span<const std::string_view> names) {
    std::string_view chosen;
    for (std::string_view name : names) {
        const NamedControls::Control* control = findControl(name);
        if (control == nullptr) continue;
        if (control->isPressable() && reaches(*control)) {
            chosen = name;
            break;
        }
        if (chosen.empty()) chosen = name;
    }
    if (!chosen.empty()) pressByPlayer(chosen);
}

void Autoplay::pressByPlayer(engine::Button& button) {
    // While an overlay holds the input, only its own buttons take a tap.
    if (!engine::inputReaches(engine(), button.object())) return;
    auto* controls = engine().findFirst<NamedControls>();
    const NamedControls::Control* control = controls != nullptr ? controls->findByButton(button) : nullptr;
    if (control != nullptr) {
        pressControlByPlayer(*control);
    } else {
        button.click();
    }
}

void Autoplay::note(const nlohmann::json& line) {
    if (trace_ != nullptr) trace_->note(line);
}

}  // namespace sandcove
