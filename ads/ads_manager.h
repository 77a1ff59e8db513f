// AdsManager: the one scene-surviving component that starts the ad network,
// asks it for one interstitial shortly after start, and keeps the class-wide
// flag isAdAvailable, set once the network reports a loaded interstitial or an
// available rewarded video and never cleared.
//
// The app sets, before the first manager is created, the network the manager
// reaches (setNetwork) and the application key (setAppKey). The key is
// checked when the first manager is created: one that is not 8 hexadecimal
// characters is logged and the network is never started, so no ad is shown and
// the game goes on. Without a network the first manager says so once; no ad is
// shown either.
//
// A manager in a scene loaded later destroys its own object; the first stays
// Instance, and its start, and so its interstitial load, happens once a run.
#pragma once

#include <string>
#include <string_view>

#include "engine/adnet/ad_network.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/weak_ref.h"

namespace ads {

class AdsManager : public engine::Component {
public:
    // The key the app runs with unless it sets another.
    static constexpr const char* DEFAULT_APP_KEY = "5ac0c0de";
    // Seconds from the start to the interstitial load request.
    static constexpr float LOAD_DELAY_SECONDS = 0.4F;

    // Set once the network reports a loaded interstitial or an available rewarded video; never cleared.
    static bool isAdAvailable;

    // The one live manager; nullptr before the first is created and after it has been destroyed.
    static AdsManager* Instance();
    // The application key the network is started with.
    static const std::string& APP_KEY();
    // Sets the application key; it is checked when the first manager is created.
    static void setAppKey(std::string key);
    // True for exactly 8 characters of 0-9, a-f and A-F.
    static bool isValidAppKey(std::string_view key);
    // The network every manager reaches; once it is destroyed the managers reach none.
    static void setNetwork(engine::AdNetwork* network);
    static engine::AdNetwork* network();
    // Back to the state of a fresh run: no instance, no ad available, the default key, no network.
    static void resetClassState();

    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialAdShowSucceededEvent() {}
    void InterstitialAdShowFailedEvent(const engine::AdError& /*error*/) {}
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent() {}
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClosedEvent() {}
    void RewardedVideoAvailabilityChangedEvent(const bool& available);
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    // A watched video grants nothing: the game ignores the placement.
    void RewardedVideoAdRewardedEvent(const engine::AdPlacement& /*placement*/) {}
    void RewardedVideoAdShowFailedEvent(const engine::AdError& /*error*/) {}

    // Waits LOAD_DELAY_SECONDS, then asks the network for one interstitial.
    engine::Routine loadInterstitial();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onDestroyed() override;
    void onAppPaused() override;
    void onAppResumed() override;

private:
    // The network this manager's handlers were added to, so they are added once and taken out on destruction.
    engine::WeakRef<engine::AdNetwork> listenedTo_;
};

}  // namespace ads
