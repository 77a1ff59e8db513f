// The theme's machine: the scene object named "Sandcove" that carries the
// controller and its siblings. The theme's components find it by name when
// they start.
//
// A scene without it (a machine file under another name, say) fails only the
// components that need it: each reports it once, when it starts, and then
// leaves out what it would have read from the machine; the game goes on.
#pragma once

#include <string_view>

namespace core {
class Slot;
}

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace theme {

// The name of the themed machine's scene object.
inline constexpr std::string_view MACHINE_NAME = "Sandcove";

// The Slot on the active object named "Sandcove", or nullptr when there is none.
core::Slot* findMachine(const engine::Engine& engine);

// The machine for the component, looked up once when it starts. Without one, logs a line
// naming the component and what it does without (withoutIt), and returns nullptr.
core::Slot* findMachineFor(const engine::Component& user, std::string_view withoutIt);

// True when the machine's purse keeps its credits between launches.
bool creditsPersist(const core::Slot* slot);

}  // namespace theme
