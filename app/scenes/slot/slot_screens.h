// The slot scene's two screens over the game and their buttons in the top band: INFO opens the paytable of the
// machine with the theme's jackpots, HISTORY the machine's last spins, which a SpinHistory on the machine keeps.
// Both buttons are round, between the pots on a landscape screen and between the level and the wheel button on a
// portrait one; their places are the constants at the top of the source, easy to move.
#pragma once

namespace core {
class Slot;
}

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace theme {
class Scatters;
}

namespace sandcove {

class NamedControls;

void addSlotScreens(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls, core::Slot& slot,
                    theme::Scatters& scatters);

}  // namespace sandcove
