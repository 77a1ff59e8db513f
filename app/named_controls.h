// The controls of a scene by name ("spin", "bet", "maxbet", "lines"), so that
// scripted presses reach the same buttons a player taps.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace sandcove {

class NamedControls : public engine::Component {
public:
    void add(std::string name, engine::Button& button) { controls_.emplace_back(std::move(name), &button); }
    // The button under the name, or nullptr.
    engine::Button* find(std::string_view name) const {
        for (const auto& [controlName, button] : controls_) {
            if (controlName == name) return button;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, engine::Button*>> controls_;
};

}  // namespace sandcove
