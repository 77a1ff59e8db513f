// The ad network a game shows full-screen ads through: interstitials, which
// are loaded on request, and rewarded videos, which become available on the
// network's own schedule.
//
// Every event is raised on the main loop (from a frame's update or from an
// operation the game calls), never from another thread, so handlers need no
// locks. Raising an event with no handler does nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/loop/event.h"
#include "engine/scene/weak_ref.h"

namespace engine {

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;

    // "code 509: no ad to fill the interstitial", the form log lines quote.
    std::string text() const;
};

// What a watched rewarded video offers; the game may ignore it.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Checks the network's own set-up and logs what it finds; a diagnostic only.
    virtual void validateIntegration() = 0;
    // Starts the network for the application key; ads can be loaded and shown afterwards.
    virtual void init(std::string_view appKey) = 0;
    // Asks for one interstitial: later either onInterstitialAdReady or onInterstitialAdLoadFailed.
    virtual void loadInterstitial() = 0;
    // True when a loaded interstitial can be shown now.
    virtual bool isInterstitialReady() const = 0;
    // Shows the loaded interstitial over the game; onInterstitialAdShowFailed when there is none.
    virtual void showInterstitial() = 0;
    // True when a rewarded video can be shown now.
    virtual bool isRewardedVideoAvailable() const = 0;
    // Shows a rewarded video over the game; onRewardedVideoAdShowFailed when there is none.
    virtual void showRewardedVideo() = 0;
    // Tells the network that the app was paused (true) or resumed (false).
    virtual void onApplicationPause(bool paused) = 0;
    // True while an ad shows over the game.
    virtual bool isShowingAd() const = 0;
    // Takes the ad on show down as its close button does, with its closed events; nothing when none shows. For a
    // game that leaves the place where it showed the ad.
    virtual void closeAd() = 0;

    // Ends with the network: a user keeps a WeakRef over it rather than a pointer that could dangle.
    const Lifetime& networkLifetime() const { return networkLifetime_; }

    Event<> onInterstitialAdReady;
    Event<AdError> onInterstitialAdLoadFailed;
    Event<> onInterstitialAdShowSucceeded;
    Event<AdError> onInterstitialAdShowFailed;
    Event<> onInterstitialAdClicked;
    Event<> onInterstitialAdOpened;
    Event<> onInterstitialAdClosed;
    Event<> onRewardedVideoAdOpened;
    Event<> onRewardedVideoAdClosed;
    Event<bool> onRewardedVideoAvailabilityChanged;
    Event<> onRewardedVideoAdStarted;
    Event<> onRewardedVideoAdEnded;
    Event<AdPlacement> onRewardedVideoAdRewarded;
    Event<AdError> onRewardedVideoAdShowFailed;

protected:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = default;
    AdNetwork& operator=(const AdNetwork&) = default;

private:
    Lifetime networkLifetime_;
};

}  // namespace engine
