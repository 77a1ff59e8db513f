// AdsShowManager: placed in a scene, it offers one ad each time it starts.
// It waits until AdsManager::isAdAvailable, testing every TEST_PERIOD_SECONDS,
// then for a natural break in play (engine/loop/interruptions.h: no wheel
// turning, no prize being counted, no spin under way; and the app not paused),
// tested every frame, and
// then shows a rewarded video when the network has one, else the loaded
// interstitial when one is ready, else nothing. Once the flag is set, a later
// start decides at the first break. The wait ends with the scene.
//
// The ad belongs to the scene that showed it: when the manager goes with its
// scene while its ad is still on show, it takes the ad down.
#pragma once

#include <vector>

#include "engine/loop/interruptions.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"

namespace ads {

class AdsShowManager : public engine::Component {
public:
    static constexpr float TEST_PERIOD_SECONDS = 0.8F;

    AdsShowManager() = default;
    // A copy has shown nothing.
    AdsShowManager(const AdsShowManager& other) : Component(other) {}

    // Waits for an available ad and a break in play, then shows at most one.
    engine::Routine showAds();

protected:
    void onStarted() override;
    void onDestroyed() override;

private:
    bool atBreak();

    // Whether this manager's show put an ad on screen.
    bool showedAd_ = false;
    std::vector<engine::InterruptionHold*> holds_;
};

}  // namespace ads
