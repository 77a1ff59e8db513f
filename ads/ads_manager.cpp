/*
 * Runs one ad manager per run against one network and folds the network's reports into a
 * class-wide flag. The static accessors and the lifecycle methods share one ClassState, so the
 * first manager and later copies see the same instance, key and network. Creation claims the
 * instance and judges the key, enabling adds the handlers, and the start initialises the network
 * and schedules the load. Enabling and starting test the instance again, because a copy still
 * passes through them before it goes.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/weak_ref.h"

namespace ads {

namespace {

// The class-wide state behind the accessors: what the app set and what the first creation decided.
struct ClassState {
    // Weak, so a destroyed manager reads as null here and the next one created can claim the
    // place.
    engine::WeakRef<AdsManager> instance;
    std::string appKey = AdsManager::DEFAULT_APP_KEY;
    engine::WeakRef<engine::AdNetwork> network;
    // Tells a network that was never given from one that was given and has since gone: the weak
    // reference reads null for both.
    bool networkSet = false;
    // Decided when the first manager is created.
    bool keyChecked = false;
    bool keyAccepted = false;
    bool missingNetworkLogged = false;
};

// The state is built on the first call, so it is ready even for a setter that runs during static
// initialisation elsewhere.
ClassState& state() {
    static ClassState classState;
    return classState;
}

// Checks the key once, at the first creation; a bad key is reported then and keeps the network stopped for the run.
bool appKeyAccepted() {
    ClassState& classState = state();
    if (!classState.keyChecked) {
        // From here the verdict stands: a key set later changes APP_KEY() but not keyAccepted,
        // until resetClassState() clears both.
        classState.keyChecked = true;
        classState.keyAccepted = AdsManager::isValidAppKey(classState.appKey);
        if (!classState.keyAccepted) {
            engine::logError("AdsManager: APP_KEY '" + classState.appKey +
                             "' is not 8 hexadecimal characters (0-9, a-f, A-F); the ad network is not started and "
                             "no ads are shown");
        }
    }
    return classState.keyAccepted;
}

// The network, or nullptr after saying once that there is none.
engine::AdNetwork* reachableNetwork() {
    ClassState& classState = state();
    engine::AdNetwork* network = classState.network.get();
    // A missing network is met at enabling and again at the start; the flag keeps that to one
    // message.
    if (network == nullptr && !classState.missingNetworkLogged) {
        classState.missingNetworkLogged = true;
        engine::logError(classState.networkSet ? "AdsManager: the ad network is gone; no ads are shown"
                                               : "AdsManager: no ad network is set; no ads are shown");
    }
    return network;
}

}  // namespace

// The two availability handlers raise this flag, and resetClassState() puts it back.
bool AdsManager::isAdAvailable = false;

AdsManager* AdsManager::Instance() { return state().instance.get(); }

const std::string& AdsManager::APP_KEY() { return state().appKey; }

// The key is stored unchecked; appKeyAccepted() judges it at the first creation, so a call after
// that no longer affects the verdict.
void AdsManager::setAppKey(std::string key) { state().appKey = std::move(key); }

// The length is tested first, then each character: "12ab34cd" passes, "12ab34c" fails on its
// length of 7 and "12ab34cg" on the g. The cast matters because std::isxdigit is undefined for a
// negative char.
bool AdsManager::isValidAppKey(std::string_view key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(),
                                          [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

void AdsManager::setNetwork(engine::AdNetwork* network) {
    ClassState& classState = state();
    // A null pointer cannot be asked for its lifetime, so it becomes an empty reference. Otherwise
    // the reference is tied to networkLifetime(), which lets it read null once the network is
    // destroyed.
    classState.network = network == nullptr ? engine::WeakRef<engine::AdNetwork>()
                                            : engine::WeakRef<engine::AdNetwork>(network, network->networkLifetime());
    classState.networkSet = network != nullptr;
    // A change of network allows one new message from reachableNetwork().
    classState.missingNetworkLogged = false;
}

engine::AdNetwork* AdsManager::network() { return state().network.get(); }

// A manager still alive after this is no longer Instance(), but it keeps its own listenedTo_ and
// so can still take its handlers out when it is destroyed.
void AdsManager::resetClassState() {
    state() = ClassState{};
    isAdAvailable = false;
}

void AdsManager::InterstitialAdReadyEvent() {
    engine::logInfo("InterstitialAdReadyEvent... ");
    isAdAvailable = true;
}

// A failed load leaves the flag as it was and starts no second request.
void AdsManager::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
    engine::logInfo("InterstitialAdLoadFailedEvent... " + error.text());
}

void AdsManager::RewardedVideoAvailabilityChangedEvent(const bool& available) {
    // A change to false is not passed on: the flag also stands for a loaded interstitial, and
    // AdsShowManager asks the network itself what it can show.
    if (available) isAdAvailable = true;
    engine::logInfo(std::string("RewardedVideoAvailabilityChangedEvent... ") + (available ? "True" : "False"));
}

engine::Routine AdsManager::loadInterstitial() {
    co_await engine::WaitSeconds{LOAD_DELAY_SECONDS};
    // The network is looked up after the wait, not before, because it may be destroyed or replaced
    // in the meantime.
    if (engine::AdNetwork* adNetwork = network()) adNetwork->loadInterstitial();
}

void AdsManager::onCreated() {
    ClassState& classState = state();
    if (classState.instance.get() == nullptr) {
        // Claimed before the object is marked persistent and before any handler is added, since
        // the later steps act only for the manager that Instance() returns.
        classState.instance = engine::makeWeakRef(this);
        // The result is not needed here; the call fixes the verdict and logs a bad key at
        // creation.
        appKeyAccepted();
    } else if (classState.instance.get() != this) {
        // Destroys the whole scene object, not just this component, so the object should carry
        // nothing else that must stay.
        engine().destroy(object());
    }
    // Persistence carries the first manager into later scenes, where a newly created one finds it
    // and gives way.
    object().markPersistent();
}

void AdsManager::onEnabled() {
    // A copy that destroys itself listens to nothing: its handlers would outlive it.
    if (Instance() != this || listenedTo_ || !appKeyAccepted()) return;
    engine::AdNetwork* adNetwork = reachableNetwork();
    if (adNetwork == nullptr) return;
    // Keeps the network actually used, because setNetwork() may name another one later and
    // onDestroyed() must take the handlers out of this one.
    listenedTo_ = state().network;
    // Each add below needs its matching remove in onDestroyed(); without it the network would go
    // on calling a destroyed manager.
    adNetwork->onInterstitialAdReady.add<&AdsManager::InterstitialAdReadyEvent>(this);
    adNetwork->onInterstitialAdLoadFailed.add<&AdsManager::InterstitialAdLoadFailedEvent>(this);
    adNetwork->onInterstitialAdShowSucceeded.add<&AdsManager::InterstitialAdShowSucceededEvent>(this);
    adNetwork->onInterstitialAdShowFailed.add<&AdsManager::InterstitialAdShowFailedEvent>(this);
    adNetwork->onInterstitialAdClicked.add<&AdsManager::InterstitialAdClickedEvent>(this);
    adNetwork->onInterstitialAdOpened.add<&AdsManager::InterstitialAdOpenedEvent>(this);
    adNetwork->onInterstitialAdClosed.add<&AdsManager::InterstitialAdClosedEvent>(this);
    adNetwork->onRewardedVideoAdOpened.add<&AdsManager::RewardedVideoAdOpenedEvent>(this);
    adNetwork->onRewardedVideoAdClosed.add<&AdsManager::RewardedVideoAdClosedEvent>(this);
    adNetwork->onRewardedVideoAvailabilityChanged.add<&AdsManager::RewardedVideoAvailabilityChangedEvent>(this);
    adNetwork->onRewardedVideoAdStarted.add<&AdsManager::RewardedVideoAdStartedEvent>(this);
    adNetwork->onRewardedVideoAdEnded.add<&AdsManager::RewardedVideoAdEndedEvent>(this);
    adNetwork->onRewardedVideoAdRewarded.add<&AdsManager::RewardedVideoAdRewardedEvent>(this);
    adNetwork->onRewardedVideoAdShowFailed.add<&AdsManager::RewardedVideoAdShowFailedEvent>(this);
}

void AdsManager::onStarted() {
    // A copy is destroyed at the end of its first frame, after its start: it must not start the network again.
    if (Instance() != this || !appKeyAccepted()) return;
    engine::AdNetwork* adNetwork = reachableNetwork();
    if (adNetwork == nullptr) return;
    adNetwork->validateIntegration();
    // The network is initialised before the load is requested; the request follows
    // LOAD_DELAY_SECONDS later.
    adNetwork->init(APP_KEY());
    startRoutine(loadInterstitial());
}

void AdsManager::onDestroyed() {
    // The handlers stay for the manager's whole life; only its end takes them out, so the network calls no dead one.
    engine::AdNetwork* adNetwork = listenedTo_.get();
    // Nothing is left to remove for a copy, for a manager that never found a network, or when the
    // network went first.
    if (adNetwork == nullptr) return;
    adNetwork->onInterstitialAdReady.remove<&AdsManager::InterstitialAdReadyEvent>(this);
    adNetwork->onInterstitialAdLoadFailed.remove<&AdsManager::InterstitialAdLoadFailedEvent>(this);
    adNetwork->onInterstitialAdShowSucceeded.remove<&AdsManager::InterstitialAdShowSucceededEvent>(this);
    adNetwork->onInterstitialAdShowFailed.remove<&AdsManager::InterstitialAdShowFailedEvent>(this);
    adNetwork->onInterstitialAdClicked.remove<&AdsManager::InterstitialAdClickedEvent>(this);
    adNetwork->onInterstitialAdOpened.remove<&AdsManager::InterstitialAdOpenedEvent>(this);
    adNetwork->onInterstitialAdClosed.remove<&AdsManager::InterstitialAdClosedEvent>(this);
    adNetwork->onRewardedVideoAdOpened.remove<&AdsManager::RewardedVideoAdOpenedEvent>(this);
    adNetwork->onRewardedVideoAdClosed.remove<&AdsManager::RewardedVideoAdClosedEvent>(this);
    adNetwork->onRewardedVideoAvailabilityChanged.remove<&AdsManager::RewardedVideoAvailabilityChangedEvent>(this);
    adNetwork->onRewardedVideoAdStarted.remove<&AdsManager::RewardedVideoAdStartedEvent>(this);
    adNetwork->onRewardedVideoAdEnded.remove<&AdsManager::RewardedVideoAdEndedEvent>(this);
    adNetwork->onRewardedVideoAdRewarded.remove<&AdsManager::RewardedVideoAdRewardedEvent>(this);
    adNetwork->onRewardedVideoAdShowFailed.remove<&AdsManager::RewardedVideoAdShowFailedEvent>(this);
    listenedTo_.reset();
}

// Only the instance passes the pause on, so a copy alive in the same frame does not report it a
// second time.
void AdsManager::onAppPaused() {
    if (Instance() == this && network() != nullptr) network()->onApplicationPause(true);
}

// The counterpart of onAppPaused(): the same call with false tells the network that the app runs
// again.
void AdsManager::onAppResumed() {
    if (Instance() == this && network() != nullptr) network()->onApplicationPause(false);
}

}  // namespace ads
