// A spin survives the app being killed at any moment between the press and the credit: the balance and the
// stored prize together pay the prize exactly once.
#include <gtest/gtest.h>

#include <filesystem>

#include "wheel/support/test_wheel.h"
#include "wheel/wheel_test_support.h"

namespace {

using Kestrelo::LuckyWheel;
using Kestrelo::UIManager;
using wheeltest::TestWheel;

TEST(WheelKill, AKillAnywhereInASpinCreditsThePrizeExactlyOnce) {
    struct Case {
        const char* name;
        std::int32_t coins;
        std::int32_t spins;
        std::int32_t charge;
    };
    const Case cases[] = {{"a free spin", 50, 5, 0}, {"a paid spin", 100, 0, 20}};
    // The spin lasts 2 seconds (120 frames), the count-up 1.2 seconds (72 frames) after a collect press.
    constexpr int LAST_KILL_FRAME = 220;
    for (const Case& c : cases) {
        for (int killFrame = 0; killFrame <= LAST_KILL_FRAME; killFrame += 4) {
            SCOPED_TRACE(std::string(c.name) + ", killed " + std::to_string(killFrame) + " frames after the press");
            testsupport::TempDir dir;
            std::filesystem::path live = dir.path() / "live.json";
            std::filesystem::path left = dir.path() / "left.json";
            wheeltest::storeInts(live, {{wheeltest::COINS_KEY, c.coins}, {LuckyWheel::SPINS_COUNT, c.spins}});
            std::int32_t target = -1;
            {
                TestWheel wheel(live, {.duration = 2});
                wheeltest::TraceRecorder trace;
                wheel.runFrames(2);
                wheel.pressSpin();
                target = trace.targets.at(0);
                for (int frame = 0; frame < killFrame; ++frame) {
                    wheel.runFrames(1);
                    if (wheel.popupShown(UIManager::WIN_POPUP) && !wheel.ui->collected) wheel.pressCollect();
                }
                // What is on disk at the kill; the engine's own teardown writes nothing a kill would keep.
                std::filesystem::copy_file(live, left);
            }
            std::int32_t expected = c.coins - c.charge + wheeltest::prizeQuantity(target);
            {
                TestWheel wheel(left);
                wheel.runFrames(1);
                if (wheel.wheel->PendingPrize() != LuckyWheel::NO_PENDING_PRIZE) {
                    EXPECT_TRUE(wheel.popupShown(UIManager::WIN_POPUP));
                    EXPECT_EQ(wheel.wheel->SelectedReward(), target);
                    EXPECT_FALSE(wheel.ui->spinButton->interactable);
                    EXPECT_EQ(wheel.ui->prizeText->text,
                              Kestrelo::Configs::GetValueFormated(wheeltest::prizeQuantity(target)));
                    EXPECT_NEAR(wheel.wheelAngle(), 30.0F * static_cast<float>(target), 0.01);
                    // A press while the prize is on show neither charges nor draws.
                    wheel.pressSpin();
                    wheel.pressCollect();
                    wheel.runFrames(80);
                }
                EXPECT_EQ(wheel.wheel->Coins(), expected);
                EXPECT_TRUE(wheel.ui->spinButton->interactable);
            }
            TestWheel again(left);
            again.runFrames(2);
            EXPECT_EQ(again.wheel->Coins(), expected);
            EXPECT_FALSE(again.popupShown(UIManager::WIN_POPUP));
        }
    }
}

}  // namespace
