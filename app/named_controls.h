// The controls of a scene by name ("spin", "bet", "maxbet", "lines"), so that
// scripted presses reach the same buttons a player taps.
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
        engine::Button* button = nullptr;
        // Empty for the controls whose press lands no result.
        ResultPress pressWithResult;
    };

    void add(std::string name, engine::Button& button, ResultPress pressWithResult = {}) {
        controls_.push_back({std::move(name), &button, std::move(pressWithResult)});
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

private:
    std::vector<Control> controls_;
};

}  // namespace sandcove
