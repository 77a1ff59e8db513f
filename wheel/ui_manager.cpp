#include "wheel/ui_manager.h"

#include <cstddef>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/single_instance.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"
#include "wheel/required_instance.h"

namespace Kestrelo {

namespace {

constexpr float MAIN_MENU_IDLE_SECONDS = 0.2F;

// The operation's name goes into the log line, but requiredInstance keeps one reported flag per
// component type, so only the first operation to miss the wheel is logged until it is found again.
LuckyWheel* wheelFor(std::string_view operation) {
    return requiredInstance<LuckyWheel>("UIManager." + std::string(operation), "LuckyWheel");
}

void setActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->setActive(active);
}

}  // namespace

UIManager::UIManager() {
    expose<&UIManager::PlayClick>("PlayClick");
    expose<&UIManager::ShowReward>("ShowReward");
    expose<&UIManager::OnClickCollectContinue>("OnClickCollectContinue");
    expose<&UIManager::CloseWin>("CloseWin");
    expose<&UIManager::BackToSlotGame>("BackToSlotGame");
    expose<&UIManager::Init>("Init");
    expose<&UIManager::DoSomething>("DoSomething");
}

UIManager* UIManager::Instance() { return engine::SingleInstance<UIManager>::get(); }

void UIManager::onEnabled() {
    muted_ = engine().settings().getInt(mutedKey, 0) != 0;
    applyMute();
}

void UIManager::onStarted() {
    // The sources may have been filled in after the enable.
    applyMute();
}

void UIManager::SetMuted(bool muted) {
    muted_ = muted;
    applyMute();
    engine().settings().setInt(mutedKey, muted ? 1 : 0);
}

void UIManager::applyMute() {
    for (engine::AudioSource* source : audSource) {
        if (source != nullptr) source->mute = muted_;
    }
}

void UIManager::ShowScreen(std::int32_t id) {
    // ResetAnimation stops this component's routines, so showing screen 1 before the start delay
    // is over also cancels the pending start screen.
    if (id == 1) ResetAnimation(true);
    // Screens below FIRST_SWITCHED_SCREEN keep their state whatever the id. An id that matches no
    // switched screen turns all of them off.
    for (std::size_t i = FIRST_SWITCHED_SCREEN; i < screens.size(); ++i) {
        setActive(screens[i], static_cast<std::int32_t>(i) == id);
    }
}

void UIManager::ShowPopup(std::int32_t id) {
    // At most one popup is open afterwards; an id outside the list, such as -1, closes them all.
    for (std::size_t i = 0; i < popups.size(); ++i) setActive(popups[i], static_cast<std::int32_t>(i) == id);
}

void UIManager::PlaySfx(std::int32_t id) {
    Configs* configs = requiredInstance<Configs>("UIManager.PlaySfx", "Configs");
    if (configs == nullptr) return;
    if (id < 0 || static_cast<std::size_t>(id) >= configs->sfx.size()) {
        engine::logError("UIManager.PlaySfx: no sound effect " + std::to_string(id));
        return;
    }
    if (SFX_SOURCE >= audSource.size() || audSource[SFX_SOURCE] == nullptr) {
        engine::logError("UIManager.PlaySfx: no audio source for sound effects");
        return;
    }
    audSource[SFX_SOURCE]->playOneShot(configs->sfx[static_cast<std::size_t>(id)]);
}

void UIManager::PlayClick() { PlaySfx(Configs::SFX_BUTTON_CLICK); }

void UIManager::SetBtnz(bool interactable) {
    if (spinButton != nullptr) spinButton->interactable = interactable;
    if (homeBtn != nullptr) homeBtn->interactable = interactable;
}

void UIManager::ShowReward() {
    LuckyWheel* wheel = wheelFor("ShowReward");
    if (wheel == nullptr) return;
    // For a charged prize this is the quantity stored with the spin, so the popup shows what will
    // be credited even if the prize table has changed since.
    std::int32_t quantity = wheel->PrizeQuantityOnShow();
    if (prizeText != nullptr) prizeText->text = Configs::GetValueFormated(quantity);
    // Collecting switches the coin animation on and CloseWin leaves it on, so it is put back here
    // before the popup opens.
    setActive(coinAnimObj, false);
    ShowPopup(WIN_POPUP);
    LuckyWheel::OnRewardShown.raise(wheel->SelectedReward(), quantity);
}

void UIManager::OnClickCollectContinue() {
    // A second press closes the popup at once instead of waiting for the count-up to end.
    if (collected) {
        CloseWin();
        return;
    }
    LuckyWheel* wheel = wheelFor("OnClickCollectContinue");
    if (wheel == nullptr) return;
    // Set only after the wheel was found: without one the press changes nothing, and the next
    // press tries to collect again rather than closing the popup.
    collected = true;
    PlaySfx(Configs::SFX_REWARD_COLLECT);
    setActive(coinAnimObj, true);
    wheel->CollectReward();
}

void UIManager::CloseWin() {
    if (WIN_POPUP < static_cast<std::int32_t>(popups.size())) setActive(popups[WIN_POPUP], false);
    // Cleared before the wheel is reset, so the next prize starts with a collecting press even if
    // no wheel is found here.
    collected = false;
    if (LuckyWheel* wheel = wheelFor("CloseWin")) wheel->ResetWheel();
}

void UIManager::BackToSlotGame() { engine().loadSceneInBackground(slotScene); }

// Running routines are stopped in either case, so a restart never leaves two light shows side by
// side; false only stops them.
void UIManager::ResetAnimation(bool enable) {
    stopAllRoutines();
    if (!enable) return;
    if (lightSp.size() < 2) {
        engine::logError("UIManager.ResetAnimation: lightSp needs an off and an on sprite");
        return;
    }
    startRoutine(mainMenuIdle(lightSp[0], lightSp[1]));
}

engine::Routine UIManager::mainMenuIdle(SpriteRef /*off*/, SpriteRef /*on*/) {
    // The main-menu lights keep their authored look: the routine only holds the place of a light show.
    co_await engine::WaitSeconds{MAIN_MENU_IDLE_SECONDS};
}

void UIManager::Init() {
    // Clearing comes before the parent test, so without a parent the list ends up empty instead of
    // keeping earlier lights.
    mainMenuLights.clear();
    if (mainMenuLightsParent != nullptr) mainMenuLightsParent->getComponentsInChildren(mainMenuLights);
}

void UIManager::DoSomething() { engine::logInfo("Deleted"); }

// Points a copied manager at the copied scene objects. A new member that refers to a scene object
// must be added here, or the copy keeps using the original's; lightSp is left out because its
// sprites are not scene objects.
void UIManager::remapReferences(const engine::CopyMap& copies) {
    for (engine::SceneObject*& screen : screens) screen = copies.map(screen);
    for (engine::SceneObject*& popup : popups) popup = copies.map(popup);
    coinAnimObj = copies.map(coinAnimObj);
    spinButton = copies.map(spinButton);
    homeBtn = copies.map(homeBtn);
    coinsText = copies.map(coinsText);
    prizeText = copies.map(prizeText);
    for (engine::AudioSource*& source : audSource) source = copies.map(source);
    mainMenuLightsParent = copies.map(mainMenuLightsParent);
    for (engine::Image*& light : mainMenuLights) light = copies.map(light);
}

}  // namespace Kestrelo
