#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/support/ads_world.h"
#include "engine/loop/interruptions.h"

namespace ads {
namespace {

using adstest::AdsWorld;
using Names = std::vector<std::string>;

TEST(AdsShowManager, AnInterstitialReadyAfterStartIsShownAtTheNextTestAtMostTheTestPeriodLater) {
    AdsWorld world;
    world.addManager();
    world.addShowManager();
    // One frame starts the managers, and the times below are measured from it.
    world.engine.runFrame();
    double start = world.now();
    // 0.6 s falls between the tests at 0 and 0.8 s, so the ad should wait about 0.2 s.
    world.runUntil(start + 0.6);
    world.network.makeInterstitialReady();
    double readyAt = world.now();
    world.runUntil(start + 2);
    const auto* shown = world.network.find("showInterstitial");
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(shown->at, readyAt);
    EXPECT_LE(shown->at - readyAt, AdsShowManager::TEST_PERIOD_SECONDS);
    // The tests fall at the start and every 0.8 s after it: the first after 0.6 s is at 0.8 s.
    EXPECT_NEAR(shown->at - start, 0.8, AdsWorld::STEP);
    EXPECT_EQ(world.network.callNames(),
              (Names{"validateIntegration", "init 5ac0c0de", "loadInterstitial", "showInterstitial"}));
}

TEST(AdsShowManager, ARewardedVideoIsShownBeforeAnInterstitialWhichStaysLoaded) {
    AdsWorld world;
    world.addManager();
    world.runUntil(0.5);
    world.network.makeInterstitialReady();
    world.network.setRewardedAvailable(true);
    // Added only when both kinds are ready, so its first test has to choose between them.
    world.addShowManager();
    world.runUntil(3);
    EXPECT_NE(world.network.find("showRewardedVideo"), nullptr);
    EXPECT_EQ(world.network.find("showInterstitial"), nullptr);
    EXPECT_TRUE(world.network.isInterstitialReady());
}

TEST(AdsShowManager, EachStartShowsAtMostOneAdAndALaterStartDecidesAtOnce) {
    AdsWorld world;
    world.engine.registerScene(0, [](engine::Engine& engine) {
        engine.createObject("AdsManager").addComponent<AdsManager>();
        engine.createObject("AdsShowManager").addComponent<AdsShowManager>();
    });
    world.engine.registerScene(
        1, [](engine::Engine& engine) { engine.createObject("AdsShowManager").addComponent<AdsShowManager>(); });
    world.engine.loadScene(0);
    world.runUntil(0.5);
    world.network.makeInterstitialReady();
    world.runUntil(3);
    EXPECT_EQ(world.network.find("showRewardedVideo"), nullptr);
    // The interstitial is gone; a later start with nothing ready shows nothing, and with a video shows it at once.
    world.engine.loadScene(1);
    world.runUntil(5);
    world.network.setRewardedAvailable(true);
    // Loading the scene again gives a new start. The count of one video below shows that the
    // earlier start, which found nothing, does not show one as well.
    world.engine.loadScene(1);
    double loadedAt = world.now();
    world.engine.runFrame();
    const auto* shown = world.network.find("showRewardedVideo");
    ASSERT_NE(shown, nullptr);
    // Within one step, so the first test of a start does not wait out the period.
    EXPECT_LE(shown->at - loadedAt, AdsWorld::STEP);
    Names names = world.network.callNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "showInterstitial"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "showRewardedVideo"), 1);
}

TEST(AdsShowManager, WithNoAdEverAvailableItKeepsTestingAndShowsNothing) {
    AdsWorld world;
    world.addManager();
    world.addShowManager();
    world.runUntil(30);
    EXPECT_EQ(world.network.callNames(), (Names{"validateIntegration", "init 5ac0c0de", "loadInterstitial"}));
    // After 30 s the one routine still waiting is the show routine between two tests, as the load
    // delay ended long before.
    EXPECT_EQ(world.engine.routines().waitingCount(), 1U);
}

// A component busy with something the player follows while its flag is set.
class Busy : public engine::Component, public engine::InterruptionHold {
public:
    bool busy = true;
    bool holdsInterruptions() const override { return busy; }
};

TEST(AdsShowManager, AnAdWaitsForABreakInPlayAndShowsInItsFirstFrame) {
    enum class Hold { busyComponent, disabledBusyComponent, paused };
    const struct {
        const char* name;
        Hold hold;
    } cases[] = {{"a busy component", Hold::busyComponent},
                 {"a busy component that is disabled holds nothing", Hold::disabledBusyComponent},
                 {"the app paused", Hold::paused}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        Busy& busy = world.engine.createObject("Wheel").addComponent<Busy>();
        busy.busy = c.hold != Hold::paused;
        busy.setEnabled(c.hold != Hold::disabledBusyComponent);
        world.addManager();
        world.addShowManager();
        world.runUntil(0.5);
        world.network.makeInterstitialReady();
        if (c.hold == Hold::paused) world.engine.setPaused(true);
        world.runUntil(2.5);
        if (c.hold == Hold::disabledBusyComponent) {
            EXPECT_NE(world.network.find("showInterstitial"), nullptr);
            continue;
        }
        EXPECT_EQ(world.network.find("showInterstitial"), nullptr);
        busy.busy = false;
        world.engine.setPaused(false);
        const double breakAt = world.now();
        world.engine.runFrame();
        const auto* shown = world.network.find("showInterstitial");
        ASSERT_NE(shown, nullptr);
        EXPECT_LE(shown->at - breakAt, AdsWorld::STEP);
    }
}

TEST(AdsShowManager, LeavingTheSceneTakesDownTheAdItShowedWhileItIsOnShow) {
    const struct {
        const char* name;
        bool closedByThePlayer;
        bool takenDown;
    } cases[] = {{"still on show", false, true}, {"closed already", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        world.engine.registerScene(0, [](engine::Engine& engine) {
            engine.createObject("AdsManager").addComponent<AdsManager>();
            engine.createObject("AdsShowManager").addComponent<AdsShowManager>();
        });
        world.engine.registerScene(1, [](engine::Engine& /*engine*/) {});
        world.engine.loadScene(0);
        world.runUntil(0.5);
        world.network.makeInterstitialReady();
        world.runUntil(2);
        ASSERT_TRUE(world.network.isShowingAd());
        if (c.closedByThePlayer) world.network.closeAd();
        const std::size_t before = world.network.calls.size();
        world.engine.loadScene(1);
        EXPECT_FALSE(world.network.isShowingAd());
        EXPECT_EQ(world.network.calls.size() - before, c.takenDown ? 1U : 0U);
    }
}

}  // namespace
}  // namespace ads
