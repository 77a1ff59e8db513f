#include "ads/ads_show_manager.h"

#include "ads/ads_manager.h"
#include "engine/adnet/ad_network.h"
#include "engine/loop/engine.h"

namespace ads {

void AdsShowManager::onStarted() { startRoutine(showAds()); }

// An app out of sight shows its ad to nobody: a pause is no break.
bool AdsShowManager::atBreak() { return !engine().paused() && engine::atNaturalBreak(engine(), holds_); }

engine::Routine AdsShowManager::showAds() {
    while (!AdsManager::isAdAvailable) co_await engine::WaitSeconds{TEST_PERIOD_SECONDS};
    while (!atBreak()) co_await engine::NextFrame{};
    engine::AdNetwork* network = AdsManager::network();
    if (network == nullptr) co_return;
    if (network->isRewardedVideoAvailable()) {
        network->showRewardedVideo();
    } else if (network->isInterstitialReady()) {
        network->showInterstitial();
    }
    showedAd_ = network->isShowingAd();
}

void AdsShowManager::onDestroyed() {
    engine::AdNetwork* network = AdsManager::network();
    if (showedAd_ && network != nullptr && network->isShowingAd()) network->closeAd();
}

}  // namespace ads
