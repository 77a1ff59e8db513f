// TimerForSpin's countdown and grants, and UIManager's screen and popup switching.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/text/culture_format.h"
#include "wheel/support/test_wheel.h"
#include "wheel/wheel_test_support.h"

namespace {

using Kestrelo::LuckyWheel;
using Kestrelo::TimerForSpin;
using Kestrelo::UIManager;
using wheeltest::TestWheel;
using namespace std::chrono_literals;

// A fixed "now" in UTC and en-US for the timer while a test runs.
class TimerTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "settings.json";
    // The timer reads this field through the function set in SetUp, so a test moves time by adding
    // to it instead of waiting.
    std::chrono::sys_seconds clock = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + 12h;

    // These are static members, so they must be in place before a TestWheel is built, and they
    // outlast the test unless TearDown puts them back.
    void SetUp() override {
        TimerForSpin::now = [this] { return clock; };
        TimerForSpin::culture = "en-US";
        TimerForSpin::timeZone = "UTC";
    }
    void TearDown() override {
        // The function set in SetUp holds this fixture's address, so it is replaced before the
        // fixture is destroyed.
        TimerForSpin::now = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
        TimerForSpin::culture.clear();
        TimerForSpin::timeZone.clear();
    }
    // Formats with the culture and zone that SetUp gives the timer, so both sides agree on the
    // text. Spins start at 0 so that a single grant shows as 1.
    void storeStamp(std::chrono::sys_seconds stamp) {
        engine::Settings settings(file);
        settings.setString(TimerForSpin::TIMER_KEY, engine::formatLocalDateTime(stamp, "en-US", "UTC"));
        settings.setInt(LuckyWheel::SPINS_COUNT, 0);
        (void)settings.save();
    }
};

TEST_F(TimerTest, TheReadoutAndGrantFollowTheStoredStamp) {
    struct Case {
        const char* name;
        bool stored;
        // Subtracted from clock to get the stamp, so a negative age lies ahead: -2h at 12:00
        // stores 14:00, and with the ten-minute interval the readout is 2:10:00. Not used when
        // stored is false.
        std::chrono::seconds stampAge;
        const char* readout;
        std::int32_t spins;
    };
    const Case cases[] = {
        {"first launch counts down from now", false, 0s, "0:10:00", 0},
        {"an old stamp grants at once", true, 11min, "00:00:00", 1},
        {"a stamp in the future shows the hours", true, -2h, "2:10:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file, so a stamp left by the case before would spoil a first launch.
        std::filesystem::remove(file);
        if (c.stored) {
            storeStamp(clock - c.stampAge);
        } else {
            wheeltest::storeInts(file, {{LuckyWheel::SPINS_COUNT, 0}});
        }
        TestWheel wheel(file, {.withTimer = true});
        wheel.runFrames(1);
        EXPECT_EQ(wheel.timerText->text, c.readout);
        EXPECT_EQ(wheel.wheel->Spins(), c.spins);
    }
}

TEST_F(TimerTest, ASpinIsGrantedWhenTheIntervalHasPassedAndTheTimerHoldsWhileSpinsRemain) {
    wheeltest::storeInts(file, {{LuckyWheel::SPINS_COUNT, 0}});
    TestWheel wheel(file, {.withTimer = true});
    wheel.runFrames(1);
    clock += 9min + 59s;
    wheel.runFrames(1);
    EXPECT_EQ(wheel.timerText->text, "0:00:01");
    clock += 1s;
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->Spins(), 1);
    EXPECT_EQ(wheel.timerText->text, "00:00:00");
    // The spin granted above is still unused, so five more minutes neither restart the countdown
    // nor change the readout.
    clock += 5min;
    wheel.runFrames(1);
    EXPECT_EQ(wheel.timerText->text, "00:00:00");
}

TEST_F(TimerTest, AnUnreadableStampGrantsAtOnce) {
    {
        engine::Settings settings(file);
        settings.setString(TimerForSpin::TIMER_KEY, "not a date");
        settings.setInt(LuckyWheel::SPINS_COUNT, 0);
        (void)settings.save();
    }
    TestWheel wheel(file, {.withTimer = true});
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->Spins(), 1);
}

TEST_F(TimerTest, PausingWritesTheStampOfTheCountdown) {
    wheeltest::storeInts(file, {{LuckyWheel::SPINS_COUNT, 0}});
    TestWheel wheel(file, {.withTimer = true});
    // Kept because clock moves on: the stamp written three minutes later must still be this start,
    // not the moment of the pause.
    std::chrono::sys_seconds started = clock;
    wheel.runFrames(1);
    clock += 3min;
    wheel.runFrames(1);
    EXPECT_FALSE(engine::Settings(file).hasKey(TimerForSpin::TIMER_KEY));
    wheel.engine().setPaused(true);
    EXPECT_EQ(engine::Settings(file).getString(TimerForSpin::TIMER_KEY),
              engine::formatLocalDateTime(started, "en-US", "UTC"));
}

TEST(WheelScreens, TheStartScreenShowsAfterOneSecondAndPopupsShowOneAtATime) {
    TestWheel wheel({});
    wheel.ui->screens[0]->setActive(false);
    // At 60 frames a second, 59 frames are 0.98 s; the three more below reach 1.03 s, past the
    // one-second switch.
    wheel.runFrames(59);
    EXPECT_TRUE(wheel.screenShown(3));
    wheel.runFrames(3);
    EXPECT_TRUE(wheel.screenShown(2));
    EXPECT_FALSE(wheel.screenShown(3));
    EXPECT_FALSE(wheel.screenShown(0));  // screens 0 and 1 keep their state
    EXPECT_TRUE(wheel.screenShown(1));
    wheel.ui->ShowScreen(1);
    EXPECT_FALSE(wheel.screenShown(2));
    EXPECT_TRUE(wheel.screenShown(1));

    wheel.ui->ShowPopup(UIManager::WIN_POPUP);
    wheel.ui->ShowPopup(UIManager::SHORT_OF_COINS_POPUP);
    EXPECT_FALSE(wheel.popupShown(UIManager::WIN_POPUP));
    EXPECT_TRUE(wheel.popupShown(UIManager::SHORT_OF_COINS_POPUP));
    // No popup has this number, so the call shows none and still hides the one that was open.
    wheel.ui->ShowPopup(9);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(wheel.popupShown(i)) << i;
}

}  // namespace
