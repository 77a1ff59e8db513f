/*
 * Runs AdsManager on a simulated engine against a scripted ad network, and checks the calls the
 * network receives, the lines logged and the state the class shares between managers. Each test
 * builds its own AdsWorld, and one that needs another key or network sets it on the class before a
 * manager is added. Time then moves on with runUntil, network events are raised by hand, and the
 * recorded calls are compared in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/support/ads_world.h"

namespace ads {
namespace {

using adstest::AdsWorld;
using Names = std::vector<std::string>;

TEST(AdsManager, StartsTheNetworkWithTheKeyAndAsksForOneInterstitialAfterTheLoadDelay) {
    AdsWorld world;
    AdsManager::setAppKey("0123abcd");
    world.addManager();
    // One step short of the 0.4 s delay. The full list is compared, so a load asked for too early
    // fails here.
    world.runUntil(0.4 - AdsWorld::STEP);
    EXPECT_EQ(world.network.callNames(), (Names{"validateIntegration", "init 0123abcd"}));
    world.runUntil(0.4 + AdsWorld::STEP);
    ASSERT_NE(world.network.find("loadInterstitial"), nullptr);
    // The allowance of one step either side accepts a load from 0.4 s to two steps after it.
    EXPECT_NEAR(world.network.find("loadInterstitial")->at, 0.4 + AdsWorld::STEP, AdsWorld::STEP);
}

TEST(AdsManager, AFailedLoadIsLoggedWithTheErrorTextAndNeverRetried) {
    AdsWorld world;
    world.addManager();
    // Past the 0.4 s delay, so the one load has been asked for before its failure is reported.
    world.runUntil(0.5);
    world.network.onInterstitialAdLoadFailed.raise({509, "no fill"});
    EXPECT_TRUE(world.logged("InterstitialAdLoadFailedEvent... code 509: no fill"));
    EXPECT_FALSE(AdsManager::isAdAvailable);
    // Neither the failure, nor a shown interstitial, nor a new scene's manager asks for another load.
    world.network.makeInterstitialReady();
    world.network.showInterstitial();
    world.network.onInterstitialAdClosed.raise();
    world.engine.registerScene(
        1, [](engine::Engine& engine) { engine.createObject("AdsManager").addComponent<AdsManager>(); });
    world.engine.loadScene(1);
    // Leaves the new scene's manager far more than the load delay in which to ask again.
    world.runUntil(10);
    int loads = 0;
    for (const auto& call : world.network.calls) loads += call.what == "loadInterstitial" ? 1 : 0;
    EXPECT_EQ(loads, 1);
}

TEST(AdsManager, TheFlagIsSetByAReadyInterstitialOrAnAvailableVideoAndNeverCleared) {
    struct Case {
        const char* what;
        void (*report)(adstest::ScriptedAdNetwork&);
        const char* logLine;
    };
    const Case cases[] = {
        {"interstitial", [](adstest::ScriptedAdNetwork& network) { network.makeInterstitialReady(); },
         "InterstitialAdReadyEvent... "},
        {"video", [](adstest::ScriptedAdNetwork& network) { network.setRewardedAvailable(true); },
         "RewardedVideoAvailabilityChangedEvent... True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld world;
        world.addManager();
        world.runUntil(1);
        // A report of no video comes first, to show that the flag follows what the event says and
        // not its mere arrival.
        world.network.setRewardedAvailable(false);
        EXPECT_FALSE(AdsManager::isAdAvailable);
        c.report(world.network);
        EXPECT_TRUE(AdsManager::isAdAvailable);
        EXPECT_TRUE(world.logged(c.logLine));
        // With the flag set, a video that goes away and a shown interstitial are both tried as
        // reasons to clear it.
        world.network.setRewardedAvailable(false);
        world.network.showInterstitial();
        EXPECT_TRUE(AdsManager::isAdAvailable);
        EXPECT_TRUE(world.logged("RewardedVideoAvailabilityChangedEvent... False"));
    }
}

TEST(AdsManager, AWatchedRewardedVideoGrantsNothing) {
    AdsWorld world;
    world.engine.settings().setInt("_credits", 5000);
    // Saved before the ads run, so that isDirty at the end can only tell of a change made after
    // this point.
    ASSERT_TRUE(world.engine.settings().save());
    world.addManager();
    world.runUntil(1);
    world.network.setRewardedAvailable(true);
    world.network.onRewardedVideoAdOpened.raise();
    world.network.onRewardedVideoAdStarted.raise();
    world.network.onRewardedVideoAdEnded.raise();
    // The network reports a reward of 100, yet the credits must still read 5000 afterwards.
    world.network.onRewardedVideoAdRewarded.raise({"DefaultRewardedVideo", "Coins", 100});
    world.network.onRewardedVideoAdClosed.raise();
    world.runUntil(2);
    EXPECT_EQ(world.engine.settings().getInt("_credits"), 5000);
    // Catches an unsaved change to another setting too, which the credits alone would not show.
    EXPECT_FALSE(world.engine.settings().isDirty());
}

TEST(AdsManager, ACopyInALaterSceneDestroysItsObjectAndTheFirstStaysInstance) {
    AdsWorld world;
    world.engine.registerScene(
        0, [](engine::Engine& engine) { engine.createObject("AdsManager").addComponent<AdsManager>(); });
    world.engine.registerScene(
        1, [](engine::Engine& engine) { engine.createObject("AdsManagerCopy").addComponent<AdsManager>(); });
    world.engine.loadScene(0);
    AdsManager* first = AdsManager::Instance();
    ASSERT_NE(first, nullptr);
    // Lets the first manager finish its start and its load at 0.4 s before the copy appears.
    world.runUntil(1);
    world.engine.loadScene(1);
    // The copy lives until the end of the frame, and listens to nothing meanwhile: one event logs one line.
    world.network.makeInterstitialReady();
    world.runUntil(2);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_EQ(world.engine.findObject("AdsManagerCopy"), nullptr);
    EXPECT_NE(world.engine.findObject("AdsManager"), nullptr) << "the first survives the scene load";
    // The copy's scene has run for about a second, longer than the load delay, and has added no
    // second init or load.
    EXPECT_EQ(world.network.callNames(), (Names{"validateIntegration", "init 5ac0c0de", "loadInterstitial"}));
    int lines = 0;
    for (const auto& entry : world.log.entries()) lines += entry.message == "InterstitialAdReadyEvent... " ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(AdsManager, AKeyThatIsNotEightHexadecimalCharactersKeepsTheNetworkStopped) {
    struct Case {
        const char* key;
        bool valid;
    };
    // The keys try seven and nine characters, a letter just past F, and both letter cases.
    const Case cases[] = {{"", false},         {"1234567", false}, {"123456789", false},
                          {"12345G78", false}, {"abcdef01", true}, {"ABCDEF01", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AdsManager::isValidAppKey(c.key), c.valid);
        AdsWorld world;
        AdsManager::setAppKey(c.key);
        world.addManager();
        // With a show manager present, a valid key can be followed through to a shown ad, and a
        // refused key must stop the show as well as the load.
        world.addShowManager();
        world.runUntil(1);
        world.network.makeInterstitialReady();
        // One second holds at least one test of the show manager, as they come every 0.8 s.
        world.runUntil(2);
        std::string complaint = "AdsManager: APP_KEY '" + std::string(c.key) +
                                "' is not 8 hexadecimal characters (0-9, a-f, A-F); the ad network is not started "
                                "and no ads are shown";
        EXPECT_EQ(world.log.contains(engine::LogLevel::error, complaint), !c.valid);
        Names expected =
            c.valid ? Names{"validateIntegration", "init " + std::string(c.key), "loadInterstitial", "showInterstitial"}
                    : Names{};
        // For a refused key the list is empty, so even validateIntegration must not be called.
        EXPECT_EQ(world.network.callNames(), expected);
    }
}

TEST(AdsManager, WithoutANetworkItSaysSoOnceAndTheGameGoesOn) {
    AdsWorld world;
    AdsManager::setNetwork(nullptr);
    world.addManager();
    world.addShowManager();
    world.runUntil(3);
    // Pausing and resuming are two more moments that could reach for the network, and they must
    // not log the line again.
    world.engine.setPaused(true);
    world.engine.setPaused(false);
    int lines = 0;
    for (const auto& entry : world.log.entries()) {
        lines += entry.message == "AdsManager: no ad network is set; no ads are shown" ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    // The scripted network still exists in the world but is no longer the one set, so it must hear
    // nothing.
    EXPECT_TRUE(world.network.calls.empty());
}

TEST(AdsManager, PauseAndResumeReachTheNetwork) {
    AdsWorld world;
    world.addManager();
    world.runUntil(1);
    world.engine.setPaused(true);
    world.engine.setPaused(false);
    Names names = world.network.callNames();
    // Takes the last two calls, since the start and load calls come before them.
    EXPECT_EQ(Names(names.end() - 2, names.end()), (Names{"pause true", "pause false"}));
}

TEST(AdsManager, ADestroyedManagerLeavesNoHandlerOnTheNetwork) {
    AdsWorld world;
    world.addManager();
    world.runUntil(1);
    // The count before the destruction shows that there was a handler to remove, so the zeros
    // below mean something.
    EXPECT_EQ(world.network.onInterstitialAdReady.handlerCount(), 1U);
    world.engine.destroy(AdsManager::Instance()->object());
    // Destruction takes effect by the end of a frame, so one must run before the handlers are
    // counted.
    world.engine.runFrame();
    EXPECT_EQ(world.network.onInterstitialAdReady.handlerCount(), 0U);
    EXPECT_EQ(world.network.onRewardedVideoAdShowFailed.handlerCount(), 0U);
    world.network.makeInterstitialReady();
    EXPECT_FALSE(world.logged("InterstitialAdReadyEvent... "));
}

TEST(AdsManager, ANetworkDestroyedBeforeTheManagerIsLetGo) {
    AdsWorld world;
    // Owned by the test rather than the world, so it can end while the manager still lives.
    auto doomed = std::make_unique<adstest::ScriptedAdNetwork>();
    AdsManager::setNetwork(doomed.get());
    world.addManager();
    world.runUntil(1);
    doomed.reset();
    EXPECT_EQ(AdsManager::network(), nullptr);
    // The pause and the manager's own destruction would each turn to the network, so a pointer
    // kept to the destroyed one would be used here.
    world.engine.setPaused(true);
    world.engine.destroy(AdsManager::Instance()->object());
    world.runUntil(2);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

}  // namespace
}  // namespace ads
