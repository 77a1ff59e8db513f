/*
 * Checks when the big win banner appears and what takes it away again. Each test builds its own
 * engine and scene, then spins onto a window with a chosen number of jackpots to get a small or a
 * big win. The banner's active flag and its amount text are read after the spin, after a stretch
 * of engine time, or right after the next spin begins.
 */
#include "theme/big_win_banner.h"

#include <gtest/gtest.h>

#include <string>

#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/ui/text.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

// The test machine without the jackpot rule, so "Jackpot" wins keep their table pays: 2 for four symbols and 10
// for five, against a total bet of 1.
struct BannerScene {
    testsupport::SandcoveScene machine;
    BigWinBanner* component = nullptr;
    engine::SceneObject* banner = nullptr;
    engine::Text* amount = nullptr;
};

BannerScene buildBannerScene(engine::Engine& engine) {
    BannerScene scene;
    scene.machine = testsupport::buildSandcoveScene(engine, {.withCallbacks = false});
    // The component sits on the parent, so hiding the banner child leaves the component's own
    // object active.
    engine::SceneObject& holder = engine.createObject("BigWin");
    scene.banner = &engine.createObject("Banner", &holder);
    scene.amount = &engine.createObject("Amount", scene.banner).addComponent<engine::Text>();
    scene.component = &holder.addComponent<BigWinBanner>();
    scene.component->banner = scene.banner;
    scene.component->amount = scene.amount;
    engine.runFrame();
    return scene;
}

void spinOntoJackpots(engine::Engine& engine, const BannerScene& scene, int jackpots) {
    testsupport::spinOnto(engine, *scene.machine.slot, testsupport::windowWithJackpots(jackpots), false);
}

void runForSeconds(engine::Engine& engine, double seconds) {
    // Stops at the first frame at or past the end, so it may run over by part of a frame.
    double end = engine.time().time + seconds;
    while (engine.time().time < end) engine.runFrame();
}

TEST(BigWinBanner, HiddenUntilAWinOfTenTimesTheBet) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine);
    ASSERT_EQ(scene.machine.credits->totalBet(), 1);
    EXPECT_FALSE(scene.banner->activeSelf());

    // Four jackpots pay 2, twice the bet of 1, which is too little. Five pay 10, exactly ten times
    // the bet, so the limit itself counts as a big win.
    spinOntoJackpots(engine, scene, 4);
    EXPECT_EQ(scene.machine.credits->lastWin, 2);
    EXPECT_FALSE(scene.banner->activeSelf());

    spinOntoJackpots(engine, scene, 5);
    EXPECT_EQ(scene.machine.credits->lastWin, 10);
    EXPECT_TRUE(scene.banner->activeSelf());
    EXPECT_EQ(scene.amount->text, "10");
}

TEST(BigWinBanner, GoesAfterItsSeconds) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine);
    spinOntoJackpots(engine, scene, 5);
    ASSERT_TRUE(scene.banner->activeSelf());

    // Stops just short of the limit; the 0.2 seconds that follow carry the clock past it.
    runForSeconds(engine, scene.component->showSeconds - 0.1);
    EXPECT_TRUE(scene.banner->activeSelf());
    runForSeconds(engine, 0.2);
    EXPECT_FALSE(scene.banner->activeSelf());
}

TEST(BigWinBanner, GoesWhenTheNextSpinBegins) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine);
    spinOntoJackpots(engine, scene, 5);
    ASSERT_TRUE(scene.banner->activeSelf());

    scene.machine.slot->spinWithResult(testsupport::windowWithJackpots(0), false);
    // No frame has run since the spin began, so the banner must be hidden within the call that
    // starts the spin.
    EXPECT_FALSE(scene.banner->activeSelf());
    testsupport::runUntilRest(engine, *scene.machine.slot);
    EXPECT_FALSE(scene.banner->activeSelf());
}

}  // namespace
}  // namespace theme
