// The controls of a scene by name ("spin", "bet", "betdown", "maxbet", "lines", "linesdown", "autoplay", ...), so that
// scripted presses and keys reach the same bindings a player taps. Most controls are buttons; a few are
// actions with no button on screen, such as lowering the bet, which only keys and scripts press.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/supplied_result.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace sandcove {

class NamedControls : public engine::Component {
public:
    // A press that lands a supplied result, for the control whose press spins.
    using ResultPress = std::function<void(const core::SuppliedResult&)>;
    // A press that carries a count, for the control that starts a run of auto spins.
    using CountPress = std::function<void(int)>;

    struct Control {
        std::string name;
        // The button a tap presses; nullptr for a control that is an action without a button.
        engine::Button* button = nullptr;
        // The press of a control without a button.
        std::function<void()> action;
        // Empty for the controls whose press lands no result.
        ResultPress pressWithResult;
        // Empty for the controls whose press carries no count.
        CountPress pressWithCount;
        // When set, the control takes no input while it answers false, whatever its button says.
        std::function<bool()> pressable;

        // False while the control takes no input: its button does not, or its own condition says no.
        bool isPressable() const {
            if (pressable && !pressable()) return false;
            return button == nullptr || button->isClickable();
        }
        // Presses the control as a tap on its button would; false when it took no input.
        bool press() const {
            if (pressable && !pressable()) return false;
            if (button != nullptr) return button->click();
            action();
            return true;
        }
    };

    void add(std::string name, engine::Button& button, ResultPress pressWithResult = {}) {
        controls_.push_back({std::move(name), &button, {}, std::move(pressWithResult), {}, {}});
    }
    void addAction(std::string name, std::function<void()> action) {
        controls_.push_back({std::move(name), nullptr, std::move(action), {}, {}, {}});
    }
    // Lets the named control take input only while the condition holds; false when there is no such control.
    bool setPressable(std::string_view name, std::function<bool()> condition) {
        Control* control = findToChange(name);
        if (control == nullptr) return false;
        control->pressable = std::move(condition);
        return true;
    }
    // Gives the named control a press that carries a count; false when there is no such control.
    bool setCountPress(std::string_view name, CountPress pressWithCount) {
        Control* control = findToChange(name);
        if (control == nullptr) return false;
        control->pressWithCount = std::move(pressWithCount);
        return true;
    }
    // The control under the name, or nullptr.
    const Control* find(std::string_view name) const {
        for (const Control& control : controls_) {
            if (control.name == name) return &control;
        }
        return nullptr;
    }
    // Every control, in the order added.
    const std::vector<Control>& all() const { return controls_; }

    // The control the button presses, or nullptr.
    const Control* findByButton(const engine::Button& button) const {
        for (const Control& control : controls_) {
            if (control.button == &button) return &control;
        }
        return nullptr;
    }

private:
    Control* findToChange(std::string_view name) {
        for (Control& control : controls_) {
            if (control.name == name) return &control;
        }
        return nullptr;
    }

    std::vector<Control> controls_;
};

}  // namespace sandcove
