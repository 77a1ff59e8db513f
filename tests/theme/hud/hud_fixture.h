// The slot scene for HUD and button tests: a three-reel machine named
// "Sandcove" whose two played lines pay 10 per credit of the bet per line for
// three shells, the experience meter, the jackpot pots, the HUD with its
// readouts as child texts, and the bet, max-bet and spin buttons sharing
// three pictures. The stored settings live in a file of a fresh directory, so
// a test can close the game and launch it again on the same data.
//
// The purse starts from a fresh install (5000 credits) with bet per line 2 on
// 2 lines: total bet 4, and a winning spin pays 2 x 10 x 2 = 40.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "support/temp_dir.h"
#include "theme/bet_button.h"
#include "theme/leveling.h"
#include "theme/sandcove_gui.h"
#include "theme/scatters.h"
#include "wins/slot_wins.h"

namespace engine {
class Button;
}

namespace hud_test {

constexpr int SHELL = 0;
constexpr int ROCK = 1;
constexpr int WAVE = 2;

// Shells on both played lines (window rows 0 and 1).
inline const core::SuppliedResult SHELLS_ON_BOTH_LINES = {
    {SHELL, SHELL, ROCK}, {SHELL, SHELL, WAVE}, {SHELL, SHELL, ROCK}};
inline const core::SuppliedResult NO_SHELLS = {{ROCK, WAVE, ROCK}, {WAVE, ROCK, WAVE}, {ROCK, WAVE, ROCK}};

constexpr int START_CREDITS = 5000;
constexpr int TOTAL_BET = 4;
constexpr int WIN = 40;

struct SlotScene {
    engine::SceneObject* machine = nullptr;
    core::Slot* slot = nullptr;
    core::SlotCredits* purse = nullptr;
    wins::SlotWins* wins = nullptr;
    theme::Leveling* leveling = nullptr;
    theme::Scatters* scatters = nullptr;
    engine::SceneObject* hudObject = nullptr;
    theme::SandcoveGUI* hud = nullptr;
    engine::Button* betButton = nullptr;
    engine::Button* maxBetButton = nullptr;
    engine::Button* spinButton = nullptr;
};

class HudTest : public testing::Test {
protected:
    // Builds the scene, its machine under the given name, and runs its first frame.
    explicit HudTest(std::string machineName = "Sandcove");

    // Closes the game (the settings are written out) and launches it again on the same data.
    void relaunch();
    void frames(long long count) { engine_->runFrames(count); }
    engine::Settings& settings() { return engine_->settings(); }
    // A HUD with its own readouts, beside the scene's; it starts with the next frame.
    theme::SandcoveGUI& addHud();
    // Runs frames until the reels rest.
    void runUntilRest();
    // Spins with the result and runs frames until the reels rest.
    void spinToRest(const core::SuppliedResult& result);
    // Runs frames until the HUD has presented the first win shown (at most five seconds).
    void runUntilWinShown();

    const theme::SpriteRef enabledSprite_ = engine::Sprite::fromSize("enabled", 10, 10);
    const theme::SpriteRef disabledSprite_ = engine::Sprite::fromSize("disabled", 10, 10);
    const theme::SpriteRef stopSprite_ = engine::Sprite::fromSize("stop", 10, 10);

    engine::CapturingLogSink log_;
    engine::ScopedLogSink logScope_{log_};
    testsupport::TempDir directory_;
    std::unique_ptr<engine::Engine> engine_;
    SlotScene scene_;

private:
    std::string machineName_;

    void launch();
    void buildMachine();
    void buildProgress();
    void buildButtons();
    template <typename Control>
    engine::Button* addButton(const char* name);
};

}  // namespace hud_test
