#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_manager.h"
#include "ads/ads_show_manager.h"
#include "engine/adnet/local_ad_network.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace ads {
namespace {

// The managers on the network that ships: an interstitial that takes 0.2 s to load is ready 0.6 s after the start
// (0.4 s of load delay first) and shows at the show routine's second test, 0.8 s after the start; closing it leaves
// nothing to show, as the game asks for no second load.
TEST(LocalAds, TheManagersShowTheLocalInterstitialAtTheFirstTestAfterItLoaded) {
    constexpr double STEP = 1.0 / 64;
    engine::CapturingLogSink log;
    engine::ScopedLogSink logScope(log);
    AdsManager::resetClassState();
    engine::Engine engine(std::make_unique<engine::FixedStepClock>(STEP));
    engine::LocalAdSettings settings;
    settings.interstitialLoadSeconds = 0.2F;
    settings.interstitialFailureRate = 0;
    settings.closeAfterSeconds = 0.5F;
    settings.seed = 3;
    engine::LocalAdNetwork& network = engine::LocalAdNetwork::create(engine, settings, nullptr);
    AdsManager::setNetwork(&network);
    engine.createObject("AdsManager").addComponent<AdsManager>();
    engine.createObject("AdsShowManager").addComponent<AdsShowManager>();

    engine.runFrame();
    double start = engine.time().time;
    while (network.showing() == engine::LocalAdNetwork::Showing::nothing && engine.time().time < start + 5) {
        engine.runFrame();
    }
    EXPECT_NEAR(engine.time().time - start, 0.8, 2 * STEP);
    EXPECT_TRUE(log.contains(engine::LogLevel::info, "InterstitialAdReadyEvent... "));
    EXPECT_EQ(network.showing(), engine::LocalAdNetwork::Showing::interstitial);
    engine.runFrames(64);
    ASSERT_TRUE(network.closeButton()->click());
    EXPECT_EQ(network.showing(), engine::LocalAdNetwork::Showing::nothing);
    EXPECT_FALSE(network.isInterstitialReady());
    engine.runFrames(640);
    EXPECT_FALSE(network.isInterstitialReady());
    AdsManager::resetClassState();
}

}  // namespace
}  // namespace ads
