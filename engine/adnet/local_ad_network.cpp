#include "engine/adnet/local_ad_network.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/draw/sprite.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_capture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

constexpr Color BACKDROP_COLOR{0.02F, 0.02F, 0.05F, 0.88F};
constexpr Color CLOSE_BUTTON_COLOR{0.25F, 0.25F, 0.3F, 1};
constexpr Vec2 PICTURE_SIZE{1100, 620};
constexpr Vec2 PICTURE_POSITION{0, 70};
constexpr Vec2 CAPTION_SIZE{1500, 90};
// The picture spans y from -240 to 380 around its centre at 70, and the caption from -375 to -285,
// which leaves a gap of 45 units between them.
constexpr Vec2 CAPTION_POSITION{0, -330};
constexpr Vec2 CLOSE_BUTTON_SIZE{220, 90};
// Negative because the button hangs from the top right corner by its own top right corner: -40,
// -40 moves it left and down into the screen.
constexpr Vec2 CLOSE_BUTTON_MARGIN{-40, -40};
constexpr int CAPTION_FONT_SIZE = 44;
constexpr int CLOSE_FONT_SIZE = 36;

PseudoRandom seededRandom(std::int32_t seed) { return seed == 0 ? PseudoRandom() : PseudoRandom(seed); }

// An element whose rectangle covers its parent's.
UIRect& stretch(SceneObject& object) {
    auto& rect = object.addComponent<UIRect>();
    rect.anchorMin = {0, 0};
    // With the anchors on opposite corners sizeDelta is the difference from the parent's size, so
    // zero matches it at any resolution.
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return rect;
}

// An element of a fixed size, its pivot at the anchor point plus position.
UIRect& place(SceneObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = object.addComponent<UIRect>();
    rect.anchorMin = anchor;
    // Both anchors on one point leave no span between them, so sizeDelta is the element's whole
    // size.
    rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

Text& addLabel(SceneObject& object, int fontSize) {
    auto& text = object.addComponent<Text>();
    text.fontSize = fontSize;
    text.color = Color::white();
    text.alignment = TextAnchor::middleCenter;
    return text;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings_(settings), random_(seededRandom(settings.seed)) {}

LocalAdNetwork& LocalAdNetwork::create(Engine& engine, LocalAdSettings settings,
                                       std::shared_ptr<const Sprite> picture) {
    SceneObject& object = engine.createObject(OBJECT_NAME);
    auto& network = object.addComponent<LocalAdNetwork>(settings);
    // buildOverlay reads the picture when it runs, so it must be set before the first show; an
    // overlay already built keeps the picture it was given.
    network.picture = std::move(picture);
    object.markPersistent();
    return network;
}

// The amount is 0, so a handler that pays out rewardAmount adds nothing.
AdPlacement LocalAdNetwork::rewardPlacement() { return {"DefaultRewardedVideo", "Coins", 0}; }

void LocalAdNetwork::validateIntegration() {
    logInfo(std::string("LocalAdNetwork: integration checked: the house ad is served locally, ") +
            (picture ? "with the picture '" + picture->name + "'" : "with no picture (a plain panel shows)") +
            (settings_.enabled ? "" : "; ads are switched off"));
}

void LocalAdNetwork::init(std::string_view appKey) {
    // A second call must not move the rewarded video's deadline, so it leaves everything as it is.
    if (initialised_) return;
    // Leaves initialised_ false, which is what makes later loads fail with SWITCHED_OFF_CODE and
    // keeps rewarded videos from being scheduled.
    if (!settings_.enabled) {
        logInfo("LocalAdNetwork: ads are switched off; nothing is loaded or shown");
        return;
    }
    initialised_ = true;
    logInfo("LocalAdNetwork: started for the app key '" + std::string(appKey) + "'");
    rewardedScheduled_ = true;
    // clock_ counts from the component's creation, not from this call: started at 12 with a wait
    // of 30, the video becomes available at 42.
    rewardedAt_ = clock_ + settings_.rewardedFirstSeconds;
}

void LocalAdNetwork::loadInterstitial() {
    if (!initialised_) {
        // This failure is raised inside the call itself, while a load that starts reports its
        // outcome from a later onUpdate.
        onInterstitialAdLoadFailed.raise(settings_.enabled
                                             ? AdError{NOT_INITIALISED_CODE, "the ad network has not been started"}
                                             : AdError{SWITCHED_OFF_CODE, "ads are switched off"});
        return;
    }
    // One load at a time, and none while one waits to be shown.
    if (interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    interstitialDoneAt_ = clock_ + settings_.interstitialLoadSeconds;
}

void LocalAdNetwork::showInterstitial() {
    // One overlay serves both kinds, so a second ad is refused while one shows. The refusal leaves
    // interstitialReady_ alone, and the loaded interstitial can still be shown after the other ad
    // closes.
    if (!interstitialReady_ || showing_ != Showing::nothing) {
        onInterstitialAdShowFailed.raise({NOTHING_TO_SHOW_CODE, "no interstitial is ready to show"});
        return;
    }
    // Cleared before the events, so a handler of the opened event can already request the next
    // interstitial.
    interstitialReady_ = false;
    open(Showing::interstitial);
    onInterstitialAdOpened.raise();
    onInterstitialAdShowSucceeded.raise();
}

void LocalAdNetwork::showRewardedVideo() {
    if (!rewardedAvailable_ || showing_ != Showing::nothing) {
        onRewardedVideoAdShowFailed.raise({NOTHING_TO_SHOW_CODE, "no rewarded video is available"});
        return;
    }
    // Handlers of the opened and started events already read the video as unavailable, although
    // the availability event itself comes last. The next video is not scheduled until closeAd
    // runs.
    rewardedAvailable_ = false;
    open(Showing::rewardedVideo);
    onRewardedVideoAdOpened.raise();
    onRewardedVideoAdStarted.raise();
    onRewardedVideoAvailabilityChanged.raise(false);
}

void LocalAdNetwork::closeAd() {
    // Taking the state out first means that a handler calling closeAd again finds nothing to
    // close, and one that shows another ad is not refused.
    Showing closed = std::exchange(showing_, Showing::nothing);
    if (closed == Showing::nothing) return;
    // Hidden before the events are raised: a handler may open the next ad on this same overlay,
    // and hiding it afterwards would blank that ad.
    if (SceneObject* shown = overlay_.get()) shown->setActive(false);
    if (closed == Showing::interstitial) {
        onInterstitialAdClosed.raise();
        return;
    }
    rewardedScheduled_ = true;
    // The wait runs from the close, not from the opening: closed at 50 with a wait of 120, the
    // next video is due at 170.
    rewardedAt_ = clock_ + settings_.rewardedEverySeconds;
    onRewardedVideoAdEnded.raise();
    onRewardedVideoAdRewarded.raise(rewardPlacement());
    onRewardedVideoAdClosed.raise();
}

void LocalAdNetwork::onUpdate() {
    // Skipping the whole update holds back loads, rewarded videos and the close button alike, and
    // their deadlines keep the same distance from clock_.
    if (paused_) return;
    clock_ += engine().time().deltaTime;
    if (interstitialLoading_ && clock_ >= interstitialDoneAt_) finishInterstitialLoad();
    if (rewardedScheduled_ && clock_ >= rewardedAt_) {
        // Cleared so that the availability is announced once; closeAd sets it again.
        rewardedScheduled_ = false;
        rewardedAvailable_ = true;
        onRewardedVideoAvailabilityChanged.raise(true);
    }
    // Looked up after the events above, because one of their handlers may have opened an ad and
    // built the overlay in this same update.
    Button* close = closeButton_.get();
    if (showing_ != Showing::nothing && close != nullptr && !close->object().activeSelf() && clock_ >= closeButtonAt_) {
        close->object().setActive(true);
    }
}

void LocalAdNetwork::onDestroyed() {
    // The overlay is a root object of its own, so it does not go with this object. Its buttons
    // hold handlers that use this network and must not outlive it.
    if (SceneObject* shown = overlay_.get()) engine().destroy(*shown);
}

void LocalAdNetwork::finishInterstitialLoad() {
    // Cleared before either event, since loadInterstitial ignores requests while it is set and a
    // failure handler may want to retry at once.
    interstitialLoading_ = false;
    // nextDouble is below 1, so a rate of 1 fails every load and a rate of 0 none.
    if (random_.nextDouble() < settings_.interstitialFailureRate) {
        onInterstitialAdLoadFailed.raise({NO_FILL_CODE, "no ad to fill the interstitial"});
        return;
    }
    interstitialReady_ = true;
    onInterstitialAdReady.raise();
}

void LocalAdNetwork::open(Showing what) {
    // The weak reference is empty before the first show and also after something else destroyed
    // the overlay; in both cases it is built anew.
    if (!overlay_) buildOverlay();
    showing_ = what;
    closeButtonAt_ = clock_ + settings_.closeAfterSeconds;
    if (Text* caption = caption_.get()) {
        caption->text = what == Showing::interstitial ? interstitialCaption : rewardedCaption;
    }
    // The button is still active from the previous ad, and onUpdate reveals it after
    // closeAfterSeconds: opened at 10 with a delay of 3, it appears at 13.
    if (Button* close = closeButton_.get()) close->object().setActive(false);
    SceneObject& shown = *overlay_.get();
    shown.setActive(true);
}

void LocalAdNetwork::buildOverlay() {
    SceneObject& root = engine().createObject(OVERLAY_NAME);
    root.markPersistent();
    root.addComponent<Canvas>().sortingOrder = OVERLAY_SORTING_ORDER;
    // The group keeps the whole overlay catching presses, whatever a game's groups say.
    root.addComponent<CanvasGroup>().blocksRaycasts = true;
    auto& capture = root.addComponent<InputCapture>();
    capture.what = "the ad on show";
    overlay_ = WeakRef<SceneObject>(&root, root.lifetime());

    SceneObject& backdrop = engine().createObject("Backdrop", &root);
    stretch(backdrop);
    auto& shade = backdrop.addComponent<Image>();
    shade.color = BACKDROP_COLOR;
    shade.raycastTarget = true;

    SceneObject& pictureObject = engine().createObject("Picture", &root);
    place(pictureObject, {0.5F, 0.5F}, {0.5F, 0.5F}, PICTURE_POSITION, PICTURE_SIZE);
    auto& image = pictureObject.addComponent<Image>();
    image.sprite = picture;
    image.preserveAspect = true;
    if (!picture) image.color = CLOSE_BUTTON_COLOR;
    pictureObject.addComponent<Button>().onClick.add([this] {
        if (showing_ == Showing::interstitial) onInterstitialAdClicked.raise();
    });

    SceneObject& captionObject = engine().createObject("Caption", &root);
    place(captionObject, {0.5F, 0.5F}, {0.5F, 0.5F}, CAPTION_POSITION, CAPTION_SIZE);
    caption_ = makeWeakRef(&addLabel(captionObject, CAPTION_FONT_SIZE));

    SceneObject& closeObject = engine().createObject("CloseButton", &root);
    place(closeObject, {1, 1}, {1, 1}, CLOSE_BUTTON_MARGIN, CLOSE_BUTTON_SIZE);
    closeObject.addComponent<Image>().color = CLOSE_BUTTON_COLOR;
    auto& close = closeObject.addComponent<Button>();
    close.onClick.add([this] { closeAd(); });
    closeButton_ = makeWeakRef(&close);
    capture.dismiss = &close;
    SceneObject& label = engine().createObject("Label", &closeObject);
    stretch(label);
    addLabel(label, CLOSE_FONT_SIZE).text = CLOSE_TEXT;
}

}  // namespace engine
