// LuckyWheel: start-up from the stored settings, charging a spin, where a rotation ends, collecting and
// crediting the prize, focus changes and the rim light show.
#include "wheel/lucky_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "wheel/support/test_wheel.h"
#include "wheel/wheel_slice.h"
#include "wheel/wheel_test_support.h"

namespace {

using Kestrelo::LuckyWheel;
using Kestrelo::UIManager;
using wheeltest::prizeQuantity;
using wheeltest::storeInts;
using wheeltest::TestWheel;
using wheeltest::WheelOptions;

// Gives each test a settings path in a temporary directory of its own. Within one test the same
// path can be opened again to read what the wheel has written, while nothing stored by one test
// reaches the next.
class LuckyWheelTest : public ::testing::Test {
protected:
    // Must stay declared before file, whose initialiser reads it: members are initialised in
    // declaration order.
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "settings.json";

    // Runs a spin to its win popup.
    static void spinToPopup(TestWheel& wheel) {
        // The press goes through the button's event, and frames then run until the win popup is
        // active. A failed ASSERT leaves only this helper, so the calling test carries on after
        // it.
        wheel.pressSpin();
        ASSERT_TRUE(wheel.runUntil([&] { return wheel.popupShown(UIManager::WIN_POPUP); }));
    }
};

TEST_F(LuckyWheelTest, FirstStartHasFiftyCoinsAndFiveFreeSpinsOnTheFreeFace) {
    TestWheel wheel(file, {.spinTurnCost = 250});
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->Coins(), 50);
    EXPECT_EQ(wheel.wheel->Spins(), 5);
    EXPECT_EQ(wheel.wheel->freeSpinCount->text, "x5");
    EXPECT_EQ(wheel.wheel->spinPrice->text, "250") << "the cost in coins, not a multiplier";
    EXPECT_TRUE(wheel.wheel->freePaidSpins[0]->activeSelf());
    EXPECT_FALSE(wheel.wheel->freePaidSpins[1]->activeSelf());
    EXPECT_EQ(wheel.ui->coinsText->text, "50");
    EXPECT_FLOAT_EQ(wheel.wheel->anglePerReward, 30);
    EXPECT_FLOAT_EQ(wheel.wheel->anglePerLight, 15);
    EXPECT_FLOAT_EQ(wheel.wheel->wheelParts[3]->transform().localRotation().z, -90);
    // The backgrounds cycle through the four chunk sprites.
    EXPECT_EQ(wheel.wheel->wheelParts[5]->spRend->sprite, wheel.configs->chunkSp[1]);
    EXPECT_EQ(wheel.wheel->wheelParts[7]->valueText->text, "807");
}

TEST_F(LuckyWheelTest, APressChargesAFreeSpinOrThePriceOrShowsTheShortOfCoinsPopup) {
    struct Case {
        const char* name;
        std::int32_t coins;
        std::int32_t spins;
        bool spins_;
        std::int32_t coinsAfter;
        std::int32_t spinsAfter;
        bool freeFaceAfter;
    };
    const Case cases[] = {
        {"the last free spin switches to the paid face", 30, 1, true, 30, 0, false},
        {"a free spin among several", 30, 3, true, 30, 2, true},
        {"the exact price pays down to 0", 20, 0, true, 0, 0, false},
        {"one coin short", 19, 0, false, 19, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir caseDir;
        std::filesystem::path caseFile = caseDir.path() / "settings.json";
        storeInts(caseFile, {{wheeltest::COINS_KEY, c.coins}, {LuckyWheel::SPINS_COUNT, c.spins}});
        TestWheel wheel(caseFile, {.spinTurnCost = 20});
        wheel.runFrames(2);
        wheel.pressSpin();
        EXPECT_EQ(wheel.wheel->spinning, c.spins_);
        EXPECT_EQ(wheel.wheel->Coins(), c.coinsAfter);
        EXPECT_EQ(wheel.wheel->Spins(), c.spinsAfter);
        EXPECT_EQ(wheel.wheel->freePaidSpins[0]->activeSelf(), c.freeFaceAfter);
        EXPECT_EQ(wheel.popupShown(UIManager::SHORT_OF_COINS_POPUP), !c.spins_);
        EXPECT_EQ(wheel.ui->spinButton->interactable, !c.spins_);
        EXPECT_EQ(wheel.ui->homeBtn->interactable, !c.spins_);
        // The charge is written out at once, a free spin's included.
        engine::Settings stored(caseFile);
        EXPECT_EQ(stored.getInt(wheeltest::COINS_KEY), c.coinsAfter);
        EXPECT_EQ(stored.getInt(LuckyWheel::SPINS_COUNT), c.spinsAfter);
        EXPECT_EQ(stored.getInt(LuckyWheel::PENDING_PRIZE, -1) >= 0, c.spins_);
    }
}

TEST_F(LuckyWheelTest, TheWheelComesToRestAtTheTargetsAbsoluteAngle) {
    struct Case {
        const char* name;
        float startAngle;
        std::int32_t target;
        std::int32_t turns;
        float turned;
    };
    // The distance is the target's angle plus the whole turns, less the start: 1 * 30 + 3 * 360 -
    // 350 = 760. The first case has nothing to add to its turns, 2 * 360 = 720.
    const Case cases[] = {
        {"k = 0 from rest ends at whole turns", 0, 0, 2, 720},
        {"350 degrees to 30 + 3 turns", 350, 1, 3, 760},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWheel wheel({}, {.speedMultiplier = c.turns});
        wheel.configs->animationCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
        wheel.runFrames(1);
        wheel.wheel->wheelToRotate->setRotation({0, 0, c.startAngle});
        // The rotation turns to the charged prize's slice, which the press draws.
        wheel.wheel->setSpins(1);
        // Seeded right before the press, so that the press makes the first draw from this seed and
        // gets the wanted target. A draw in between would shift the result.
        engine::Random::initState(wheeltest::seedDrawing(c.target));
        wheel.pressSpin();
        float turned = 0;
        float last = c.startAngle;
        while (!wheel.popupShown(UIManager::WIN_POPUP)) {
            wheel.runFrames(1);
            float now = wheel.wheelAngle();
            // The angle wraps at 360, so each frame's advance is taken modulo 360: from 350 to 5
            // gives 15. This holds only for forward steps shorter than a full turn; one degree
            // backwards would count as 359 and spoil the total.
            turned += std::fmod(now - last + 360.0F, 360.0F);
            last = now;
        }
        // Both checks are needed, because the resting angle alone can't tell two whole turns from
        // none.
        EXPECT_NEAR(turned, c.turned, 0.01);
        EXPECT_NEAR(wheel.wheelAngle(), 30.0F * static_cast<float>(c.target), 0.01);
        EXPECT_EQ(wheel.wheel->SelectedReward(), c.target);
    }
}

// The first press starts the count-up and the second, three frames later, cuts it short and closes
// the popup at once. The credit follows later and must come once.
TEST_F(LuckyWheelTest, TwoCollectPressesCreditThePrizeOnceAndReadyTheWheel) {
    TestWheel wheel(file);
    wheeltest::TraceRecorder trace;
    wheel.runFrames(1);
    spinToPopup(wheel);
    std::int32_t prize = prizeQuantity(trace.targets.at(0));
    wheel.pressCollect();
    wheel.runFrames(3);
    EXPECT_TRUE(wheel.ui->coinAnimObj->activeSelf());
    wheel.pressCollect();
    EXPECT_FALSE(wheel.popupShown(UIManager::WIN_POPUP));
    // Two seconds at 60 frames a second, enough for a second credit to appear if each press caused
    // one. The spin was free, so the balance is still 50 before the prize is added.
    wheel.runFrames(120);
    EXPECT_EQ(wheel.wheel->Coins(), 50 + prize);
    EXPECT_EQ(trace.credits, std::vector<std::int32_t>{prize});
    EXPECT_FALSE(wheel.wheel->spinning);
    EXPECT_EQ(wheel.wheel->SelectedReward(), 0);
    EXPECT_TRUE(wheel.ui->spinButton->interactable);
    EXPECT_EQ(wheel.ui->coinsText->text, Kestrelo::Configs::GetValueFormated(50 + prize));
}

TEST_F(LuckyWheelTest, APrizeOnABalanceNearTheTopOfTheRangeStopsThereInsteadOfWrappingNegative) {
    constexpr std::int32_t MOST = std::numeric_limits<std::int32_t>::max();
    storeInts(file, {{wheeltest::COINS_KEY, MOST - 10}});
    TestWheel wheel(file);
    wheel.runFrames(1);
    spinToPopup(wheel);
    wheel.pressCollect();
    wheel.pressCollect();
    EXPECT_EQ(wheel.wheel->Coins(), MOST);
}

TEST_F(LuckyWheelTest, TheCountUpRunsThenClosesThePopupAndCredits) {
    TestWheel wheel(file);
    wheeltest::TraceRecorder trace;
    wheel.runFrames(1);
    spinToPopup(wheel);
    std::int32_t prize = prizeQuantity(trace.targets.at(0));
    wheel.pressCollect();
    // 36 frames are 0.6 seconds. The 40 frames further down bring the total to 76, by which time
    // the popup has closed and the prize is in the balance.
    wheel.runFrames(36);
    // Half way: the readouts are between their ends, the balance not yet changed.
    EXPECT_EQ(wheel.wheel->Coins(), 50);
    EXPECT_NE(wheel.ui->prizeText->text, Kestrelo::Configs::GetValueFormated(prize));
    EXPECT_NE(wheel.ui->prizeText->text, "0");
    wheel.runFrames(40);
    EXPECT_FALSE(wheel.popupShown(UIManager::WIN_POPUP));
    EXPECT_EQ(wheel.wheel->Coins(), 50 + prize);
    EXPECT_EQ(wheel.ui->prizeText->text, "0");
}

TEST_F(LuckyWheelTest, LosingFocusDuringTheCountUpSavesWithoutThePrize) {
    TestWheel wheel(file);
    wheeltest::TraceRecorder trace;
    wheel.runFrames(1);
    spinToPopup(wheel);
    wheel.pressCollect();
    wheel.runFrames(10);
    wheel.engine().setFocused(false);
    EXPECT_EQ(engine::Settings(file).getInt(wheeltest::COINS_KEY), 50);
    // Regaining focus leaves the spin under way alone, and the prize is credited when the wheel resets.
    wheel.engine().setFocused(true);
    EXPECT_TRUE(wheel.wheel->spinning);
    wheel.runFrames(80);
    EXPECT_EQ(engine::Settings(file).getInt(wheeltest::COINS_KEY), 50 + prizeQuantity(trace.targets.at(0)));
}

TEST_F(LuckyWheelTest, RegainingFocusReloadsTheStoredBalanceWhenIdle) {
    TestWheel wheel(file);
    wheel.runFrames(1);
    wheel.settings().setInt(wheeltest::COINS_KEY, 1234);
    wheel.settings().setInt(LuckyWheel::SPINS_COUNT, 0);
    wheel.engine().setFocused(false);  // saves the wheel's own values over them
    wheel.settings().setInt(wheeltest::COINS_KEY, 1234);
    wheel.engine().setFocused(true);
    EXPECT_EQ(wheel.wheel->Coins(), 1234);
    EXPECT_EQ(wheel.wheel->Spins(), 5);
}

TEST_F(LuckyWheelTest, AStoredPrizeQuantityNoPrizeMayPayIsRefusedAndTheSlicePaysItsOwn) {
    struct Case {
        std::int32_t stored;
        std::int32_t paid;
    };
    // The largest test prize is 1211, so a prize may pay up to 12110.
    const Case cases[] = {{77, 77},
                          {12110, 12110},
                          {-500, prizeQuantity(3)},
                          {0, prizeQuantity(3)},
                          {12111, prizeQuantity(3)},
                          {2147483647, prizeQuantity(3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::CapturingLogSink log;
        engine::ScopedLogSink scoped{log};
        std::filesystem::remove(file);
        storeInts(file,
                  {{wheeltest::COINS_KEY, 100}, {LuckyWheel::PENDING_PRIZE, 3}, {LuckyWheel::PENDING_QUANT, c.stored}});
        TestWheel wheel(file);
        wheel.runFrames(1);
        EXPECT_EQ(wheel.ui->prizeText->text, Kestrelo::Configs::GetValueFormated(c.paid));
        wheel.pressCollect();
        wheel.pressCollect();
        EXPECT_EQ(wheel.wheel->Coins(), 100 + c.paid);
        EXPECT_EQ(log.contains(engine::LogLevel::error, "the stored prize quantity is refused"), c.paid != c.stored);
    }
}

TEST_F(LuckyWheelTest, TheRimLightsBlinkInHalvesWhenIdleAndChaseInPairsWhileSpinning) {
    TestWheel wheel(file);
    std::vector<int> halves(wheeltest::LIGHT_COUNT);
    for (std::size_t i = 0; i < halves.size(); ++i) halves[i] = i % 2;
    std::vector<int> swapped(halves.size());
    for (std::size_t i = 0; i < halves.size(); ++i) swapped[i] = 1 - halves[i];
    // The first blink comes 0.2 seconds after creation; the halves then swap every 0.2 seconds (12 frames).
    wheel.runFrames(13);
    EXPECT_EQ(wheel.litPattern(), halves);
    long long frames = 0;
    // Counts the frames until the lights change. The limit of 20 ends the loop if they never do,
    // and the checks after it then fail.
    while (wheel.litPattern() == halves && frames < 20) {
        wheel.runFrames(1);
        ++frames;
    }
    EXPECT_EQ(wheel.litPattern(), swapped);
    EXPECT_NEAR(frames, 12, 1);

    wheel.pressSpin();
    EXPECT_EQ(wheel.litPattern(), std::vector<int>(halves.size(), 0));
    // 0.05 seconds into the spin three lit pairs start at lights 0, 10 and 20.
    wheel.runFrames(4);
    std::vector<int> pairs(halves.size(), 0);
    // Each start lights itself and its neighbour: 0 and 1, 10 and 11, 20 and 21.
    for (int start : {0, 10, 20}) pairs[start] = pairs[start + 1] = 1;
    EXPECT_EQ(wheel.litPattern(), pairs);
}

TEST_F(LuckyWheelTest, AfterItsBlinksOneLightRunsOnceAroundTheRim) {
    TestWheel wheel(file);
    wheel.wheel->count = 100;  // past every threshold: the next blink ends the blinking
    wheel.runFrames(13);
    // The last blink lit the odd lights; the chase lights light 0 on top of it.
    std::vector<int> pattern(wheeltest::LIGHT_COUNT);
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = i % 2;
    pattern[0] = 1;
    EXPECT_EQ(wheel.litPattern(), pattern);
    EXPECT_EQ(wheel.wheel->count, 101);
    // Each light is lit 0.05 seconds and then shows off, then the next one a frame later: light 2 after about 8 frames.
    long long frames = 0;
    // One light takes 0.05 seconds, or 3 frames, plus 1 frame before the next, so lights 0 and 1
    // use about 2 * 4 = 8 frames before light 2 comes on.
    while (wheel.litPattern()[2] == 0 && frames < 20) {
        wheel.runFrames(1);
        ++frames;
    }
    pattern[0] = 0;
    // Light 1 was lit by the last blink, but the chase leaves it dark once it has passed. The odd
    // lights still ahead stay lit.
    pattern[1] = 0;
    pattern[2] = 1;
    EXPECT_EQ(wheel.litPattern(), pattern);
    EXPECT_NEAR(frames, 8, 2);
}

}  // namespace
