// Machines for the return simulator's tests: configurations built in code,
// the fixture machine files, and a machine object that carries the
// SlotComputeEditor component beside its controller.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/machine_file.h"
#include "core/slot.h"
#include "core/support/test_machine.h"
#include "engine/loop/engine.h"
#include "returns/simulator/slot_compute_editor.h"
#include "wins/machine_build.h"

namespace testsupport {

inline std::filesystem::path simulatorFixture(const std::string& name) {
    return std::filesystem::path(SANDCOVE_FIXTURES) / "machines" / name;
}

// A configuration of `symbols` symbols of weight 1, `reels` reels of `rows` rows without an indent, the given
// lines, one bet of 1 credit, and no sets yet.
inline core::SlotConfig smallConfig(int symbols, int reels, int rows, std::vector<std::vector<int>> lines) {
    core::SlotConfig config;
    config.numberOfReels = reels;
    config.reelHeight = rows;
    config.reelIndent = 0;
    config.symbolFrequencies.assign(static_cast<std::size_t>(symbols), 1);
    config.symbolInfo.resize(static_cast<std::size_t>(symbols));
    for (std::vector<int>& line : lines) config.lines.push_back({std::move(line)});
    config.betsPerLine = {{1, true}};
    return config;
}

inline void addSet(core::SlotConfig& config, const std::string& name, std::vector<int> symbols, std::vector<int> pays,
                   core::SetsType type = core::SetsType::normal, bool allowWilds = true) {
    config.symbolSets.push_back({type, std::move(symbols), 0, allowWilds});
    config.setPays.push_back({std::move(pays), {}});
    config.symbolSetNames.push_back(name);
}

// The configuration of a fixture machine file.
inline core::SlotConfig fixtureConfig(const std::string& name) {
    auto machine = core::readMachineFile(simulatorFixture(name));
    EXPECT_TRUE(machine.ok()) << name;
    return machine.ok() ? machine.value().slot : core::SlotConfig{};
}

// The machine's controller with a SlotComputeEditor beside it.
struct EditorMachine {
    core::Slot* slot = nullptr;
    wins::SlotComputeEditor* editor = nullptr;
};

// A machine built in code from a configuration (its pictures made up, one per symbol).
inline EditorMachine editorMachine(engine::Engine& engine, const core::SlotConfig& config) {
    TestMachine machine =
        buildTestMachine(engine, static_cast<int>(config.symbolFrequencies.size()), [&](core::Slot& slot) {
            std::vector<engine::SceneObject*> templates = slot.symbolTemplates;
            static_cast<core::SlotConfig&>(slot) = config;
            slot.symbolTemplates = templates;
        });
    return {machine.slot, &machine.object->addComponent<wins::SlotComputeEditor>()};
}

// A fixture machine file, built as the game builds it.
inline EditorMachine editorMachine(engine::Engine& engine, const std::string& fixture) {
    auto built = wins::loadMachine(engine, simulatorFixture(fixture));
    EXPECT_TRUE(built.ok()) << fixture;
    if (!built.ok()) return {};
    engine::SceneObject* object = built.value();
    return {object->getComponent<core::Slot>(), &object->addComponent<wins::SlotComputeEditor>()};
}

}  // namespace testsupport
