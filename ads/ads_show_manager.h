// AdsShowManager: placed in a scene, it offers one ad each time it starts.
// It waits until AdsManager::isAdAvailable, testing every TEST_PERIOD_SECONDS,
// then shows a rewarded video when the network has one, else the loaded
// interstitial when one is ready, else nothing. Once the flag is set, a later
// start decides at once. The wait ends with the scene.
#pragma once

#include "engine/loop/routine.h"
#include "engine/scene/component.h"

namespace ads {

class AdsShowManager : public engine::Component {
public:
    static constexpr float TEST_PERIOD_SECONDS = 0.8F;

    // Waits for an available ad, then shows at most one.
    engine::Routine showAds();

protected:
    void onStarted() override;
};

}  // namespace ads
