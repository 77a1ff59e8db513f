/*
 * Runs one routine per start that sleeps until the flag is up, then makes one show request.
 */
#include "ads/ads_show_manager.h"

#include "ads/ads_manager.h"
#include "engine/adnet/ad_network.h"

namespace ads {

void AdsShowManager::onStarted() { startRoutine(showAds()); }

engine::Routine AdsShowManager::showAds() {
    while (!AdsManager::isAdAvailable) co_await engine::WaitSeconds{TEST_PERIOD_SECONDS};
    // Read after the wait, since the network may go while the routine sleeps.
    engine::AdNetwork* network = AdsManager::network();
    if (network == nullptr) co_return;
    if (network->isRewardedVideoAvailable()) {
        network->showRewardedVideo();
    } else if (network->isInterstitialReady()) {
        network->showInterstitial();
    }
}

}  // namespace ads
