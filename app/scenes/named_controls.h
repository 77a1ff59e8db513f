// The controls of a scene by name ("spin", "bet", "betdown", "maxbet", "lines", "linesdown"), so that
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

    struct Control {
        std::string name;
        // The button a tap presses; nullptr for a control that is an action without a button.
        engine::Button* button = nullptr;
        // The press of a control without a button.
        std::function<void()> action;
        // Empty for the controls whose press lands no result.
        ResultPress pressWithResult;

        // False while the control's button takes no input; an action always does.
        bool isPressable() const { return button == nullptr || button->isClickable(); }
        // Presses the control as a tap on its button would; false when it took no input.
        bool press() const {
            if (button != nullptr) return button->click();
            action();
            return true;
        }
    };

    void add(std::string name, engine::Button& button, ResultPress pressWithResult = {}) {
        controls_.push_back({std::move(name), &button, {}, std::move(pressWithResult)});
    }
    void addAction(std::string name, std::function<void()> action) {
        controls_.push_back({std::move(name), nullptr, std::move(action), {}});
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
    std::vector<Control> controls_;
};

}  // namespace sandcove
