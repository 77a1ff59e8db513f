// The theme's machine: the scene object named "Sandcove" that carries the
// controller and its siblings. The theme's components find it by name when
// they start.
#pragma once

#include <string_view>

namespace core {
class Slot;
}

namespace engine {
class Engine;
}

namespace theme {

// The name of the themed machine's scene object.
inline constexpr std::string_view MACHINE_NAME = "Sandcove";

// The Slot on the active object named "Sandcove", or nullptr when there is none.
core::Slot* findMachine(const engine::Engine& engine);

// True when the machine's purse keeps its credits between launches.
bool creditsPersist(const core::Slot* slot);

}  // namespace theme
