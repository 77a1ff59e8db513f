// The game's scenes by index.
#pragma once

#include <iosfwd>

#include "engine/loop/event.h"

namespace engine {
class Engine;
class SortingLayers;
}  // namespace engine

namespace sandcove {

// The slot scene, the lucky-wheel scene and the demo shell's scene (`play --demo`).
inline constexpr int SLOT_SCENE = 0;
inline constexpr int WHEEL_SCENE = 1;
inline constexpr int DEMO_SCENE = 2;

// The sorting layers of every scene, in drawing order: the backdrop, the reels and
// everything else of the world ("Default"), the cabinet's frame over them, the gauges
// on the frame, then the effects.
engine::SortingLayers gameSortingLayers();

// Raised with a scene's index as it is loaded, before its builder makes its objects.
inline engine::Event<int> OnSceneLoading;

// Registers the builders of every scene.
void registerScenes(engine::Engine& engine);

// Builds the slot scene: the Sandcove machine, its theme, HUD and buttons.
void buildSlotScene(engine::Engine& engine);

// Writes the player's level and the jackpot pots of the slot scene, if it is loaded.
void printThemeSummary(engine::Engine& engine, std::ostream& out);

// Builds the lucky-wheel scene from the wheel file of the assets.
void buildWheelScene(engine::Engine& engine);

// Writes the wheel's coins and free spins, if the wheel scene is loaded.
void printWheelSummary(std::ostream& out);

// Builds the demo scene: the demo shell with the six machines of the assets, each with its debug panel.
void buildDemoScene(engine::Engine& engine);

// Writes the demo shell's credits and the machine it has loaded, if the demo scene is loaded.
void printDemoSummary(engine::Engine& engine, std::ostream& out);

}  // namespace sandcove
