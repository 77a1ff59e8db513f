// The ad network that ships with the game: it serves the house ad from the
// app's own pictures, with no server behind it.
//
// It runs on the frame loop as a component. A requested interstitial loads
// after interstitialLoadSeconds, or fails with the chance
// interstitialFailureRate (drawn from a generator seeded by the settings); a
// rewarded video becomes available rewardedFirstSeconds after initialisation
// and again rewardedEverySeconds after each one is watched. Load outcomes and
// availability changes are raised from the component's update; while the app
// is paused the network's clock stands still.
//
// An ad shows as a full-screen overlay: a persistent root object whose canvas
// is drawn above every other (OVERLAY_SORTING_ORDER), with a dark backdrop
// that takes every press, so the game beneath gets none, and an InputCapture
// that keeps keys and scripted presses off the game too, the house picture, a
// caption, and a close button that appears closeAfterSeconds after the ad
// opened. A press on the picture counts as a click on the ad. Closing hides the
// overlay and raises the closed events; a rewarded video also raises its
// ended and rewarded events, the latter with rewardPlacement().
#pragma once

#include <memory>
#include <string>

#include "engine/adnet/ad_network.h"
#include "engine/adnet/local_ad_settings.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "engine/scene/weak_ref.h"

namespace engine {

class Button;
class Engine;
class SceneObject;
class Text;
struct Sprite;

class LocalAdNetwork final : public Component, public AdNetwork {
public:
    static constexpr const char* OBJECT_NAME = "LocalAdNetwork";
    static constexpr const char* OVERLAY_NAME = "AdOverlay";
    static constexpr const char* CLOSE_TEXT = "Close";
    // Above any canvas a game sets up.
    static constexpr int OVERLAY_SORTING_ORDER = 1 << 20;
    static constexpr int NOT_INITIALISED_CODE = 508;
    static constexpr int NO_FILL_CODE = 509;
    static constexpr int NOTHING_TO_SHOW_CODE = 520;
    static constexpr int SWITCHED_OFF_CODE = 530;

    enum class Showing { nothing, interstitial, rewardedVideo };

    // The house ad's picture; the overlay shows a dark panel where it is unset.
    std::shared_ptr<const Sprite> picture;
    std::string interstitialCaption = "Spin the lucky wheel for free coins!";
    std::string rewardedCaption = "Thanks for watching!";

    explicit LocalAdNetwork(LocalAdSettings settings = {});
    LocalAdNetwork(const LocalAdNetwork&) = delete;

    // Creates a persistent root object named OBJECT_NAME carrying a network with the settings and picture.
    static LocalAdNetwork& create(Engine& engine, LocalAdSettings settings, std::shared_ptr<const Sprite> picture);

    const LocalAdSettings& settings() const { return settings_; }
    bool isInitialised() const { return initialised_; }
    Showing showing() const { return showing_; }
    // The overlay's root object, made at the first show; nullptr before.
    SceneObject* overlay() const { return overlay_.get(); }
    // The overlay's close button; nullptr before the first show.
    Button* closeButton() const { return closeButton_.get(); }

    void validateIntegration() override;
    void init(std::string_view appKey) override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override { return rewardedAvailable_; }
    void showRewardedVideo() override;
    void onApplicationPause(bool paused) override { paused_ = paused; }
    bool isShowingAd() const override { return showing_ != Showing::nothing; }
    void closeAd() override;

    // What a watched rewarded video offers.
    static AdPlacement rewardPlacement();

protected:
    void onUpdate() override;
    void onDestroyed() override;

private:
    void finishInterstitialLoad();
    void open(Showing what);
    void buildOverlay();

    LocalAdSettings settings_;
    PseudoRandom random_;
    bool initialised_ = false;
    bool paused_ = false;
    // The network's own clock: seconds of unpaused frames since it was created.
    double clock_ = 0;
    bool interstitialLoading_ = false;
    double interstitialDoneAt_ = 0;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    bool rewardedScheduled_ = false;
    double rewardedAt_ = 0;
    Showing showing_ = Showing::nothing;
    double closeButtonAt_ = 0;
    WeakRef<SceneObject> overlay_;
    WeakRef<Text> caption_;
    WeakRef<Button> closeButton_;
};

}  // namespace engine
