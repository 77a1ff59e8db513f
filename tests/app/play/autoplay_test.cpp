// Scripted presses in the assembled slot scene: a spin press that carries a
// result hands it to the machine only when the press starts a spin; a refused
// spin drops it, and a press while the reels turn stops them without it.
// GUI presses reach the button of their text and the trace tells those that
// found none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/play/autoplay.h"
#include "app/play/trace_writer.h"
#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/loop/engine.h"
#include "support/temp_dir.h"
#include "theme/machine_lookup.h"

namespace sandcove {
namespace {

const core::SuppliedResult SHELLS = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

TEST(Autoplay, ASpinPressHandsItsResultToTheMachineOnlyWhenItStartsASpin) {
    const struct {
        const char* name;
        int credits;
        // A plain spin press before the one with the result, so that the reels are turning when it comes.
        bool reelsTurning;
        core::SlotState after;
        bool landsResult;
    } cases[] = {
        {"from ready", 5000, false, core::SlotState::spinning, true},
        {"with too few credits for the bet", 0, false, core::SlotState::ready, false},
        {"while the reels turn", 5000, true, core::SlotState::snapping, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        apptest::startSeededGame(engine, 5);
        core::Slot* slot = theme::findMachine(engine);
        ASSERT_NE(slot, nullptr);
        slot->refs.credits->setCredits(c.credits);
        std::vector<ScriptedPress> presses;
        if (c.reelsTurning) presses.push_back({0.1, "spin", std::nullopt, 1});
        presses.push_back({0.3, "spin", SHELLS, 2});
        engine.createObject("Autoplay")
            .addComponent<Autoplay>(std::move(presses), nullptr, std::string(theme::MACHINE_NAME));
        while (engine.time().time < 0.3) engine.runFrame();

        EXPECT_EQ(slot->state, c.after);
        EXPECT_EQ(slot->useSuppliedResult, c.landsResult);
        EXPECT_EQ(slot->suppliedResult, c.landsResult ? SHELLS : core::SuppliedResult{});
    }
}

// A GUI of one button that counts its presses.
class OneButton : public engine::Component {
public:
    int presses = 0;

protected:
    void onGui() override {
        if (engine().gui().button({10, 10, 100, 50}, "Press me")) ++presses;
    }
};

std::vector<nlohmann::json> traceLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Autoplay, AGuiPressReachesTheButtonOfItsTextAndOneWithoutSuchAButtonIsNotedDropped) {
    testsupport::TempDir dir;
    engine::Engine engine;
    auto& button = engine.createObject("Panel").addComponent<OneButton>();
    auto trace = TraceWriter::open(dir.path() / "trace.jsonl", engine, "none");
    ASSERT_TRUE(trace.ok()) << trace.error().message;
    // Two presses of the one button in one pass: the second finds no button left to take it.
    std::vector<ScriptedPress> presses = {{0.1, "Press me", std::nullopt, 1, PressTarget::guiButton},
                                          {0.2, "Nobody", std::nullopt, 2, PressTarget::guiButton},
                                          {0.3, "Press me", std::nullopt, 3, PressTarget::guiButton},
                                          {0.3, "Press me", std::nullopt, 4, PressTarget::guiButton},
                                          // The last frame of the run: settled as the game quits.
                                          {0.5, "Nobody", std::nullopt, 5, PressTarget::guiButton}};
    engine.createObject("Autoplay").addComponent<Autoplay>(std::move(presses), trace.value().get(), "none");
    while (engine.time().time < 0.5 - 1e-9) engine.runFrame();
    engine.quit();
    ASSERT_TRUE(trace.value()->close().ok());

    EXPECT_EQ(button.presses, 2);
    std::vector<int> noted;
    std::vector<int> dropped;
    for (const nlohmann::json& line : traceLines(dir.path() / "trace.jsonl")) {
        if (!line.contains("gui")) continue;
        (line.contains("dropped") ? dropped : noted).push_back(line["scriptLine"].get<int>());
    }
    EXPECT_EQ(noted, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(dropped, (std::vector<int>{2, 4, 5}));
}

}  // namespace
}  // namespace sandcove
