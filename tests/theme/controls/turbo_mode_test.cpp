// Quick spins: the timing turbo gives a machine, and the switch that applies
// it, stores it and puts the machine's own timing back.
#include <gtest/gtest.h>

#include "core/slot_credits.h"
#include "theme/big_win_banner.h"
#include "theme/support/sandcove_scene.h"
#include "theme/turbo_mode.h"
#include "wins/slot_wins.h"

namespace theme {
namespace {

// How long reel r turns, as the controller gives it.
float reelTime(const SpinTiming& timing, int reel) { return timing.spinTime + timing.spinTimeIncPerReel * reel - 1; }

TEST(TurboTiming, ReelsStopSoonerInTheSameOrderAndTheFirstKeepsAColumnOfSteps) {
    struct Case {
        const char* name;
        SpinTiming authored;
        float firstReel;
    };
    constexpr float STEP = 0.033F;
    constexpr float COLUMN = 5.5F * STEP;
    const Case cases[] = {
        // The Sandcove machine: reels of 0.3 to 1.5 seconds.
        {"long first reel: scaled", {1.6F, 0.3F, 0.5F, 2, 0.25F, 1}, 0.36F},
        {"scaled below a column: a column", {1.0F, 0.3F, 0.5F, 2, 0.25F, 1}, COLUMN},
        {"authored below a column: as authored", {1.0F, 0.1F, 0.5F, 2, 0.25F, 1}, 0.1F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpinTiming turbo = turboTiming(c.authored, STEP, 5);
        EXPECT_NEAR(reelTime(turbo, 1), c.firstReel, 1e-5);
        for (int reel = 2; reel <= 5; ++reel) {
            EXPECT_LT(reelTime(turbo, reel), reelTime(c.authored, reel)) << "reel " << reel;
            EXPECT_GT(reelTime(turbo, reel), reelTime(turbo, reel - 1)) << "reel " << reel;
        }
        EXPECT_LT(turbo.easeOutTime, c.authored.easeOutTime);
        EXPECT_LT(turbo.showWinTime, c.authored.showWinTime);
        EXPECT_LT(turbo.delayBetweenShowingWins, c.authored.delayBetweenShowingWins);
        EXPECT_LT(turbo.countUpTimeScale, 1);
    }
}

TEST(TurboMode, SwitchesTheMachinesTimingStoresTheChoiceAndReadsItBack) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    core::Slot& slot = *scene.slot;
    auto& banner = engine.createObject("BigWin").addComponent<BigWinBanner>();
    auto& turbo = slot.object().addComponent<TurboMode>();
    auto* wins = slot.object().getComponent<wins::SlotWins>();
    engine.runFrame();
    const SpinTiming authored{slot.spinTime,     slot.spinTimeIncPerReel,       slot.easeOutTime,
                              wins->showWinTime, wins->delayBetweenShowingWins, 1};
    const SpinTiming quick = turboTiming(authored, slot.spinningSpeed, slot.reelHeight);
    ASSERT_FALSE(turbo.isOn());

    turbo.toggle();
    EXPECT_TRUE(turbo.isOn());
    EXPECT_EQ(engine.settings().getInt(TurboMode::TURBO_KEY, 0), 1);
    EXPECT_FLOAT_EQ(slot.spinTime, quick.spinTime);
    EXPECT_FLOAT_EQ(slot.spinTimeIncPerReel, quick.spinTimeIncPerReel);
    EXPECT_FLOAT_EQ(slot.easeOutTime, quick.easeOutTime);
    EXPECT_FLOAT_EQ(wins->showWinTime, quick.showWinTime);
    EXPECT_FLOAT_EQ(scene.credits->countUpTimeScale, quick.countUpTimeScale);
    EXPECT_FLOAT_EQ(banner.timeScale, TurboMode::WIN_SHARE);

    turbo.toggle();
    EXPECT_EQ(engine.settings().getInt(TurboMode::TURBO_KEY, 1), 0);
    EXPECT_FLOAT_EQ(slot.spinTime, authored.spinTime);
    EXPECT_FLOAT_EQ(slot.easeOutTime, authored.easeOutTime);
    EXPECT_FLOAT_EQ(wins->showWinTime, authored.showWinTime);
    EXPECT_FLOAT_EQ(scene.credits->countUpTimeScale, 1);
    EXPECT_FLOAT_EQ(banner.timeScale, 1);

    // A later start reads the stored choice back.
    engine.settings().setInt(TurboMode::TURBO_KEY, 1);
    auto& again = slot.object().addComponent<TurboMode>();
    engine.runFrame();
    EXPECT_TRUE(again.isOn());
}

}  // namespace
}  // namespace theme
