// TimerForSpin's countdown and grants, and UIManager's screen and popup switching.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/recharge.h"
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

    void SetUp() override {
        engine::WallClock::now = [this] { return clock; };
        TimerForSpin::culture = "en-US";
        TimerForSpin::timeZone = "UTC";
    }
    void TearDown() override {
        engine::WallClock::useSystemClock();
        TimerForSpin::culture.clear();
        TimerForSpin::timeZone.clear();
    }
    static std::string stampText(std::chrono::sys_seconds stamp) {
        return engine::formatLocalDateTime(stamp, "en-US", "UTC");
    }
    // A settings file as a previous run left it: no free spins, and the stamp text unless it is empty.
    void storeStampText(const std::string& text, std::int32_t spins = 0) {
        engine::Settings settings(file);
        if (!text.empty()) settings.setString(TimerForSpin::TIMER_KEY, text);
        settings.setInt(LuckyWheel::SPINS_COUNT, spins);
        (void)settings.save();
    }
    engine::Settings stored() const { return engine::Settings(file); }
};

TEST_F(TimerTest, TheStoredStampGivesAtMostOneIntervalAndIsRewrittenWhenTheCountdownStartsOrGrants) {
    struct Case {
        const char* name;
        std::string storedText;
        const char* readout;
        std::int32_t spins;
        // The countdown started or granted now, and stored the moment.
        bool restamped = true;
    };
    const Case cases[] = {
        {"first launch counts down from now", "", "0:10:00", 0},
        {"a stamp half an interval old goes on", stampText(clock - 5min), "0:05:00", 0, false},
        {"an old stamp grants at once", stampText(clock - 11min), "READY", 1},
        {"a stamp years old grants once", stampText(clock - 24h * 365 * 6), "READY", 1},
        {"an unreadable stamp grants once", "garbage", "READY", 1},
        {"a stamp in the future starts the countdown now", stampText(clock + 2h), "0:10:00", 0},
        {"a far-future stamp starts it without overflowing", "1/1/99999 12:00:00 AM", "0:10:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        storeStampText(c.storedText);
        TestWheel wheel(file, {.withTimer = true});
        wheel.runFrames(1);
        EXPECT_EQ(wheel.timerText->text, c.readout);
        EXPECT_EQ(wheel.wheel->Spins(), c.spins);
        // What the next visit reads: the granted spin, and a stamp that gives no second one.
        EXPECT_EQ(stored().getInt(LuckyWheel::SPINS_COUNT, -1), c.spins);
        EXPECT_EQ(stored().getString(TimerForSpin::TIMER_KEY), c.restamped ? stampText(clock) : c.storedText);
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
    EXPECT_EQ(wheel.timerText->text, "READY");
    clock += 5min;
    wheel.runFrames(1);
    EXPECT_EQ(wheel.timerText->text, "READY");
}

// The countdown across visits of the wheel (a new scene on the same settings): a granted spin is kept, using
// the last free spin starts the countdown, and the next visit carries on from there.
TEST_F(TimerTest, TheCountdownAndItsGrantCarryOnAcrossVisits) {
    wheeltest::storeInts(file, {{LuckyWheel::SPINS_COUNT, 0}});
    {
        TestWheel first(file, {.withTimer = true});
        first.runFrames(1);
        clock += 10min;
        first.runFrames(1);
        ASSERT_EQ(first.wheel->Spins(), 1);
    }
    clock += 2min;
    {
        TestWheel second(file, {.withTimer = true});
        second.runFrames(1);
        EXPECT_EQ(second.wheel->Spins(), 1) << "the granted spin was lost on the way home and back";
        second.pressSpin();
        EXPECT_EQ(stored().getString(TimerForSpin::TIMER_KEY), stampText(clock))
            << "the countdown starts as the last free spin is used, stored with the charge";
        ASSERT_TRUE(second.runUntil([&] { return second.popupShown(UIManager::WIN_POPUP); }));
        second.pressCollect();
        second.pressCollect();
    }
    clock += 3min;
    TestWheel third(file, {.withTimer = true});
    third.runFrames(1);
    EXPECT_EQ(third.wheel->Spins(), 0);
    EXPECT_EQ(third.timerText->text, "0:07:00");
}

TEST_F(TimerTest, ACountBelowZeroIsTakenAsZeroWithOneLogLineAndTheCountdownRuns) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped{log};
    wheeltest::storeInts(file, {{LuckyWheel::SPINS_COUNT, -3}});
    TestWheel wheel(file, {.withTimer = true});
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->Spins(), 0);
    EXPECT_EQ(wheel.wheel->freeSpinCount->text, "x0");
    EXPECT_EQ(stored().getInt(LuckyWheel::SPINS_COUNT, -1), 0);
    int lines = 0;
    for (const auto& entry : log.entries()) lines += entry.message.find("-3") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    clock += 10min;
    wheel.runFrames(1);
    EXPECT_EQ(wheel.wheel->Spins(), 1);
}

TEST_F(TimerTest, PausingAndQuittingWriteTheStampOfTheCountdown) {
    wheeltest::storeInts(file, {{LuckyWheel::SPINS_COUNT, 0}});
    TestWheel wheel(file, {.withTimer = true});
    std::chrono::sys_seconds started = clock;
    wheel.runFrames(1);
    clock += 3min;
    wheel.runFrames(1);
    wheel.settings().setString(TimerForSpin::TIMER_KEY, "overwritten");
    wheel.engine().setPaused(true);
    EXPECT_EQ(stored().getString(TimerForSpin::TIMER_KEY), stampText(started));
    wheel.engine().setPaused(false);
    wheel.settings().setString(TimerForSpin::TIMER_KEY, "overwritten");
    wheel.engine().quit();
    EXPECT_EQ(stored().getString(TimerForSpin::TIMER_KEY), stampText(started));
}

TEST(TimerReadout, ShowsEveryHourLeft) {
    using Span = TimerForSpin::TimeSpan;
    EXPECT_EQ(TimerForSpin::formatRemaining(std::chrono::duration_cast<Span>(10min)), "0:10:00");
    EXPECT_EQ(TimerForSpin::formatRemaining(std::chrono::duration_cast<Span>(1s)), "0:00:01");
    EXPECT_EQ(TimerForSpin::formatRemaining(std::chrono::duration_cast<Span>(87'000s)), "24:10:00");
}

TEST(WheelScreens, TheTitleCardStaysUntilTheWheelIsShownAndPopupsShowOneAtATime) {
    TestWheel wheel({});
    wheel.ui->screens[0]->setActive(false);
    wheel.runFrames(10 * 60);
    EXPECT_TRUE(wheel.screenShown(3)) << "nothing takes the title card down by itself";
    wheel.ui->ShowScreen(UIManager::START_SCREEN);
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
    wheel.ui->ShowPopup(9);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(wheel.popupShown(i)) << i;
}

TEST(WheelSound, TheStoredMuteSilencesTheWheelAndItsSwitchStoresIt) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.json";
    wheeltest::storeInts(file, {{"SoundMuted", 1}});
    TestWheel wheel(file);
    wheel.runFrames(1);
    ASSERT_FALSE(wheel.ui->audSource.empty());
    for (const engine::AudioSource* source : wheel.ui->audSource) EXPECT_TRUE(source->mute);
    wheel.ui->ToggleMute();
    for (const engine::AudioSource* source : wheel.ui->audSource) EXPECT_FALSE(source->mute);
    EXPECT_EQ(wheel.settings().getInt("SoundMuted", -1), 0);
}

}  // namespace
