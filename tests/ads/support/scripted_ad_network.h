// An ad network the test scripts: it writes down every call with the game time it came at, and makes an
// interstitial or a rewarded video available when the test says so, raising the event a real network would.
#pragma once

#include <string>
#include <vector>

#include "engine/adnet/ad_network.h"
#include "engine/loop/clock.h"

namespace adstest {

class ScriptedAdNetwork final : public engine::AdNetwork {
public:
    struct Call {
        std::string what;
        double at;
    };

    const engine::FrameTime* time = nullptr;
    std::vector<Call> calls;
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    // An ad shown and not yet closed.
    bool showing = false;

    void makeInterstitialReady() {
        interstitialReady = true;
        onInterstitialAdReady.raise();
    }
    void setRewardedAvailable(bool available) {
        rewardedAvailable = available;
        onRewardedVideoAvailabilityChanged.raise(available);
    }
    // The names of the calls, in order.
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.what);
        return names;
    }
    const Call* find(const std::string& what) const {
        for (const Call& call : calls) {
            if (call.what == what) return &call;
        }
        return nullptr;
    }

    void validateIntegration() override { note("validateIntegration"); }
    void init(std::string_view appKey) override { note("init " + std::string(appKey)); }
    void loadInterstitial() override { note("loadInterstitial"); }
    bool isInterstitialReady() const override { return interstitialReady; }
    void showInterstitial() override {
        note("showInterstitial");
        interstitialReady = false;
        showing = true;
    }
    bool isRewardedVideoAvailable() const override { return rewardedAvailable; }
    void showRewardedVideo() override {
        note("showRewardedVideo");
        showing = true;
    }
    void onApplicationPause(bool paused) override { note(paused ? "pause true" : "pause false"); }
    bool isShowingAd() const override { return showing; }
    void closeAd() override {
        note("closeAd");
        showing = false;
    }

private:
    void note(std::string what) { calls.push_back({std::move(what), time == nullptr ? 0 : time->time}); }
};

}  // namespace adstest
