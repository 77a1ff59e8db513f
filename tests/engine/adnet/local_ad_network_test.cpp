#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/adnet/local_ad_network.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_capture.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// Steps of 1/64 s add up exactly, so a moment is reached in the frame that reaches it.
constexpr double STEP = 1.0 / 64;

// Short times that are whole numbers of steps: 0.5 s is 32 frames, 1 s is 64, 2 s is 128 and 4 s
// is 256. A failure rate of 0 makes each load succeed unless a test sets another rate.
LocalAdSettings quickSettings() {
    LocalAdSettings settings;
    settings.interstitialLoadSeconds = 0.5F;
    settings.interstitialFailureRate = 0;
    settings.rewardedFirstSeconds = 2;
    settings.rewardedEverySeconds = 4;
    settings.closeAfterSeconds = 1;
    settings.seed = 11;
    return settings;
}

// A scene with a game button over the whole screen under a started local network; the network's events are
// written down by name with the moment they were raised.
struct AdWorld {
    // Must stay declared before network: members are initialised in declaration order, and the
    // network is created from this engine.
    Engine engine{std::make_unique<FixedStepClock>(STEP)};
    LocalAdNetwork& network;
    std::vector<std::string> events;
    int gameClicks = 0;

    // The order matters at the end: handlers are attached before init, so an event raised during
    // init would be recorded too.
    explicit AdWorld(LocalAdSettings settings = quickSettings())
        : network(LocalAdNetwork::create(engine, settings, nullptr)) {
        SceneObject& canvas = engine.createObject("GameCanvas");
        // The ad overlay has to sort above this value to cover the game, which the overlay test
        // checks.
        canvas.addComponent<Canvas>().sortingOrder = 100;
        SceneObject& play = engine.createObject("Play", &canvas);
        auto& rect = play.addComponent<UIRect>();
        // Anchors at opposite corners with no extra size stretch the button over its whole parent
        // canvas.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        play.addComponent<Image>();
        // This handler and those in record capture this, so the world must stay at the address
        // where it was built.
        play.addComponent<Button>().onClick.add([this] { ++gameClicks; });
        record();
        network.init("5ac0c0de");
    }

    // Gives each event a handler that appends one line: the bare name, the name with the error
    // text, or the name with the placement. Tests compare these strings exactly, so a changed
    // label here breaks their expected lists.
    void record() {
        // Returns a handler that keeps only the pointer to the name, which is enough because the
        // names passed in are string literals and live as long as the program.
        auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
        auto noteError = [this](const char* name) {
            return [this, name](const AdError& error) { events.push_back(std::string(name) + " " + error.text()); };
        };
        network.onInterstitialAdReady.add(note("ready"));
        network.onInterstitialAdLoadFailed.add(noteError("loadFailed"));
        network.onInterstitialAdShowSucceeded.add(note("showSucceeded"));
        network.onInterstitialAdShowFailed.add(noteError("showFailed"));
        network.onInterstitialAdClicked.add(note("clicked"));
        network.onInterstitialAdOpened.add(note("opened"));
        network.onInterstitialAdClosed.add(note("closed"));
        network.onRewardedVideoAdOpened.add(note("videoOpened"));
        network.onRewardedVideoAdClosed.add(note("videoClosed"));
        network.onRewardedVideoAvailabilityChanged.add(
            [this](bool available) { events.push_back(available ? "available" : "unavailable"); });
        network.onRewardedVideoAdStarted.add(note("videoStarted"));
        network.onRewardedVideoAdEnded.add(note("videoEnded"));
        network.onRewardedVideoAdRewarded.add(
            [this](const AdPlacement& placement) { events.push_back("rewarded " + placement.name); });
        network.onRewardedVideoAdShowFailed.add(noteError("videoShowFailed"));
    }

    double now() const { return engine.time().time; }
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.5 - STEP
    // gives 31 frames and 1 gives 64. Seconds must not be negative.
    void runFor(double seconds) { engine.runFrames(static_cast<long long>(seconds / STEP + 0.5)); }

    // The middle of the object's laid-out rectangle, used as a point to press. The object must
    // have a UIRect, because the pointer is used unchecked.
    static Vec2 centreOf(const SceneObject& object) {
        CanvasRect rect = object.getComponent<UIRect>()->rect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
};

TEST(LocalAdNetwork, AnInterstitialLoadsAfterItsLoadTimeAndOnlyOneAtATime) {
    AdWorld world;
    world.network.loadInterstitial();
    // A second request while the first is still loading must neither restart the 0.5 s nor lead to
    // a second event.
    world.network.loadInterstitial();
    // 31 of the 32 loading frames; the single frame run below completes the load.
    world.runFor(0.5 - STEP);
    EXPECT_FALSE(world.network.isInterstitialReady());
    EXPECT_TRUE(world.events.empty());
    world.runFor(STEP);
    EXPECT_TRUE(world.network.isInterstitialReady());
    // With an interstitial already waiting, a further load raises nothing, even after twice the
    // load time.
    world.network.loadInterstitial();
    world.runFor(1);
    EXPECT_EQ(world.events, (std::vector<std::string>{"ready"}));
}

// Rates of exactly 0 and 1 leave nothing to chance, so the outcome has to be the same for each of
// the three seeds. A comparison that is off at either end would let some seed through with the
// wrong result.
TEST(LocalAdNetwork, TheFailureRateDecidesEveryLoadAtItsEnds) {
    for (float rate : {0.0F, 1.0F}) {
        SCOPED_TRACE(rate);
        LocalAdSettings settings = quickSettings();
        settings.interstitialFailureRate = rate;
        for (std::int32_t seed : {1, 2, 3}) {
            settings.seed = seed;
            AdWorld world(settings);
            world.network.loadInterstitial();
            world.runFor(0.5);
            std::string expected = rate == 0 ? "ready" : "loadFailed code 509: no ad to fill the interstitial";
            EXPECT_EQ(world.events, (std::vector<std::string>{expected}));
            EXPECT_EQ(world.network.isInterstitialReady(), rate == 0);
        }
    }
}

TEST(LocalAdNetwork, ARewardedVideoComesOnItsOwnScheduleAndTheClockStandsStillWhilePaused) {
    AdWorld world;
    world.runFor(2 - STEP);
    EXPECT_FALSE(world.network.isRewardedVideoAvailable());
    // 127 of 128 frames have counted so far. The 64 paused frames would carry the schedule well
    // past 2 s if they counted; after resuming, a single frame must be enough.
    world.network.onApplicationPause(true);
    world.runFor(1);
    EXPECT_FALSE(world.network.isRewardedVideoAvailable());
    world.network.onApplicationPause(false);
    world.runFor(STEP);
    EXPECT_TRUE(world.network.isRewardedVideoAvailable());

    world.network.showRewardedVideo();
    EXPECT_FALSE(world.network.isRewardedVideoAvailable());
    // Closes in the same moment as the show, before closeAfterSeconds has passed: closeAd does not
    // wait for the close button, and the reward is still given. The next video is then due 4 s
    // later.
    world.network.closeAd();
    world.runFor(4 - STEP);
    EXPECT_FALSE(world.network.isRewardedVideoAvailable());
    world.runFor(STEP);
    EXPECT_TRUE(world.network.isRewardedVideoAvailable());
    // The full order is checked: the reward comes after the video has ended and before it is
    // reported closed, and availability drops only after the video has started.
    EXPECT_EQ(world.events,
              (std::vector<std::string>{"available", "videoOpened", "videoStarted", "unavailable", "videoEnded",
                                        "rewarded DefaultRewardedVideo", "videoClosed", "available"}));
}

// Both failures are raised inside the show calls, as no frame is run. The overlay is still null
// afterwards, so a refused show does not even build it.
TEST(LocalAdNetwork, AShowWithNothingReadyFailsAndShowsNothing) {
    AdWorld world;
    world.network.showInterstitial();
    world.network.showRewardedVideo();
    EXPECT_EQ(world.events, (std::vector<std::string>{"showFailed code 520: no interstitial is ready to show",
                                                      "videoShowFailed code 520: no rewarded video is available"}));
    EXPECT_EQ(world.network.showing(), LocalAdNetwork::Showing::nothing);
    EXPECT_EQ(world.network.overlay(), nullptr);
}

TEST(LocalAdNetwork, ASwitchedOffNetworkLoadsNothingAndOffersNoVideo) {
    LocalAdSettings settings = quickSettings();
    settings.enabled = false;
    AdWorld world(settings);
    world.network.loadInterstitial();
    // Long enough to pass the 2 s at which the first rewarded video would otherwise be offered.
    world.runFor(5);
    EXPECT_EQ(world.events, (std::vector<std::string>{"loadFailed code 530: ads are switched off"}));
    EXPECT_FALSE(world.network.isRewardedVideoAvailable());
}

TEST(LocalAdNetwork, TheOverlayTakesEveryPressAndItsCloseButtonAppearsAfterCloseAfterSeconds) {
    AdWorld world;
    Vec2 middle{960, 540};
    ASSERT_TRUE(pressAt(world.engine, middle));
    world.network.loadInterstitial();
    world.runFor(0.5);
    world.network.showInterstitial();
    ASSERT_NE(world.network.overlay(), nullptr);
    EXPECT_GT(world.network.overlay()->getComponent<Canvas>()->sortingOrder, 100);
    SceneObject& close = world.network.closeButton()->object();
    Vec2 onClose = AdWorld::centreOf(close);

    // Keys and scripted presses are kept off the game too, all but the close button's.
    const InputCapture* captor = inputCaptor(world.engine);
    ASSERT_NE(captor, nullptr);
    EXPECT_EQ(captor->dismiss, world.network.closeButton());
    EXPECT_TRUE(inputReaches(world.engine, close));
    EXPECT_FALSE(inputReaches(world.engine, *world.engine.findObject("Play")));

    world.runFor(1 - STEP);
    EXPECT_FALSE(close.activeInHierarchy());
    // The backdrop takes the press where the close button will be, and on the game's button.
    EXPECT_FALSE(pressAt(world.engine, onClose));
    EXPECT_FALSE(pressAt(world.engine, {100, 100}));
    EXPECT_EQ(world.network.showing(), LocalAdNetwork::Showing::interstitial);
    world.runFor(STEP);
    EXPECT_TRUE(close.activeInHierarchy());
    EXPECT_TRUE(pressAt(world.engine, middle));  // the house picture
    EXPECT_TRUE(pressAt(world.engine, onClose));

    EXPECT_EQ(world.network.showing(), LocalAdNetwork::Showing::nothing);
    EXPECT_FALSE(world.network.overlay()->activeSelf());
    EXPECT_EQ(inputCaptor(world.engine), nullptr);
    EXPECT_EQ(world.gameClicks, 1);
    EXPECT_TRUE(pressAt(world.engine, middle));
    EXPECT_EQ(world.gameClicks, 2);
    EXPECT_EQ(world.events, (std::vector<std::string>{"ready", "opened", "showSucceeded", "clicked", "closed"}));
}

TEST(LocalAdNetwork, TheOverlaySurvivesASceneLoadAndTheCloseButtonHidesAgainForTheNextAd) {
    AdWorld world;
    // The empty scene builder adds nothing, so whatever is found after the load has outlived the
    // change of scene.
    world.engine.registerScene(1, [](Engine&) {});
    world.runFor(2);
    world.network.showRewardedVideo();
    // Exactly closeAfterSeconds, which brings the close button up for the first ad. That visible
    // state must not carry over to the second.
    world.runFor(1);
    ASSERT_TRUE(world.network.closeButton()->object().activeInHierarchy());
    world.network.closeAd();
    world.engine.loadScene(1);
    // Lets the next video become available. No frame runs after it is shown, so the close button
    // must already be hidden by the show itself.
    world.runFor(4);
    world.network.showRewardedVideo();
    ASSERT_NE(world.network.overlay(), nullptr);
    EXPECT_TRUE(world.network.overlay()->activeInHierarchy());
    EXPECT_FALSE(world.network.closeButton()->object().activeInHierarchy());
}

}  // namespace
}  // namespace engine
