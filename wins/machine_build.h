// Building a machine from its file: an object template per picture, and the
// machine's scene object with its five components. It lives in wins/, the
// lowest folder that knows the controller, the purse and the win components.
//
// Each distinct symbol picture becomes one object template in the engine's
// resources, named after the picture's file name in the machine file: a
// sprite renderer showing the picture, a SlotSymbol naming the first symbol
// that uses it, and an Animator for the theme's animations. Each distinct
// background, winbox, linebox or linked-symbol picture becomes a template
// with a sprite renderer alone. A name that another template already holds
// gets a number, so machines never replace each other's templates.
//
// The machine object is created inactive, carries Slot, SlotCredits,
// SlotCompute, SlotWins and SlotLines in that order, receives the authored
// configuration (the look of the paylines included), and is then activated:
// the controller's creation builds the pools and the reels, and the purse
// reads its stored values back.
#pragma once

#include <filesystem>

#include "core/machine_file.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace wins {

// Validates the machine and builds it under parent (a root of the active scene without one).
core::MachineResult<engine::SceneObject*> buildMachine(engine::Engine& engine, const core::MachineFile& machine,
                                                       engine::SceneObject* parent = nullptr);
// Reads, validates and builds a machine file.
core::MachineResult<engine::SceneObject*> loadMachine(engine::Engine& engine, const std::filesystem::path& file,
                                                      engine::SceneObject* parent = nullptr);

}  // namespace wins
