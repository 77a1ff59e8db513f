#include "wheel/lucky_wheel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/saturating.h"
#include "engine/loop/engine.h"
#include "engine/scene/single_instance.h"
#include "wheel/configs.h"
#include "wheel/dot_light.h"
#include "wheel/required_instance.h"
#include "wheel/ui_manager.h"
#include "wheel/wheel_slice.h"

namespace Kestrelo {

namespace {

// Entry i of dotSp, or nothing when the scene has fewer.
LuckyWheel::SpriteRef spriteAt(const std::vector<LuckyWheel::SpriteRef>& sprites, std::size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}

std::string timesText(std::int32_t value) { return "x" + std::to_string(value); }

// The operation names the caller, as in "LuckyWheel.Refresh". The result can be nullptr, so
// callers test it before use.
Configs* configsFor(std::string_view operation) {
    return requiredInstance<Configs>("LuckyWheel." + std::string(operation), "Configs");
}

UIManager* uiFor(std::string_view operation) {
    return requiredInstance<UIManager>("LuckyWheel." + std::string(operation), "UIManager");
}

// The coins of prize index in the table; 0 when the table has no such prize.
std::int32_t quantityAt(const Configs& configs, std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(configs.prizes.size())) return 0;
    return configs.prizes[static_cast<std::size_t>(index)].rewardQuantity;
}

}  // namespace

LuckyWheel::LuckyWheel() {
    // The exposed name is a separate string: renaming a method does not change the name it is
    // reached by.
    expose<&LuckyWheel::onClickSpinNow>("onClickSpinNow");
    expose<&LuckyWheel::StartSpin>("StartSpin");
    expose<&LuckyWheel::CollectReward>("CollectReward");
    expose<&LuckyWheel::ResetWheel>("ResetWheel");
    expose<&LuckyWheel::Refresh>("Refresh");
    expose<&LuckyWheel::Load>("Load");
    expose<&LuckyWheel::Save>("Save");
}

LuckyWheel* LuckyWheel::Instance() { return engine::SingleInstance<LuckyWheel>::get(); }

// --- properties

std::int32_t LuckyWheel::rewardCount() const {
    // Without Configs the count is 0, which layOutSlices() and setSelectedReward() treat like an
    // empty table.
    Configs* configs = Configs::Instance();
    return configs == nullptr ? 0 : static_cast<std::int32_t>(configs->prizes.size());
}

std::int32_t LuckyWheel::lightCount() const { return static_cast<std::int32_t>(lightObjs.size()); }

// Saves on each call, and Save() writes the free spins and the pending prize too. Whatever belongs
// in the same write must therefore be set before this is called.
void LuckyWheel::setCoins(std::int32_t value) {
    _coins = value;
    showCoins();
    Save();
}

void LuckyWheel::showCoins() {
    UIManager* ui = uiFor("Coins");
    if (ui != nullptr && ui->coinsText != nullptr) ui->coinsText->text = Configs::GetValueFormated(_coins);
}

// Unlike setCoins() this does not save; the caller has to.
void LuckyWheel::setSpins(std::int32_t value) {
    _spins = value;
    if (freeSpinCount != nullptr) freeSpinCount->text = timesText(value);
    // Entry 0 is the free face and entry 1 the paid one; exactly one of them is active, and 0
    // spins shows the paid face.
    if (freePaidSpins.size() >= 2) {
        if (freePaidSpins[0] != nullptr) freePaidSpins[0]->setActive(value > 0);
        if (freePaidSpins[1] != nullptr) freePaidSpins[1]->setActive(value <= 0);
    }
    OnFreeSpinsChanged.raise(value);
}

void LuckyWheel::setSelectedReward(std::int32_t value) {
    // With 12 prizes, 15 becomes 11 and -1 becomes 0. The inner max keeps the upper bound at 0 for
    // an empty table, as clamp needs bounds in order.
    _selectReward = std::clamp(value, 0, std::max(rewardCount() - 1, 0));
}

std::int32_t LuckyWheel::SelectedRewardQ() const {
    Configs* configs = configsFor("SelectedRewardQ");
    return configs == nullptr ? 0 : quantityAt(*configs, _selectReward);
}

// Steps through four backgrounds: 0, 1, 2, 3, then 0 again.
void LuckyWheel::setCurrSp(std::int32_t value) { _currSp = value > 3 ? 0 : value; }

std::int32_t LuckyWheel::targetToStopOn() const { return engine::Random::range(0, SLICE_COUNT); }

std::int32_t LuckyWheel::PrizeQuantityOnShow() const {
    // The quantity fixed at the charge takes precedence, so a prize table replaced during the spin
    // does not change what is shown or credited.
    return pendingPrize_ != NO_PENDING_PRIZE ? pendingQuantity_ : SelectedRewardQ();
}

// --- creation

void LuckyWheel::onCreated() {
    Configs* configs = configsFor("creation");
    if (configs == nullptr) return;
    // The cost in coins, beside the hub's coin: "x100" would read as a multiplier.
    if (spinPrice != nullptr) spinPrice->text = Configs::GetValueFormated(configs->spinTurnCost);
    dots[0] = spriteAt(configs->dotSp, 0);
    dots[1] = spriteAt(configs->dotSp, 1);
    bindSpinButton();
    spinning = false;
    layOutSlices();
    layOutLights();
    AnimateWheel(true);
    // The stored prize is read before Load, whose save writes the prize the wheel holds.
    readPendingPrize();
    Load();
    if (pendingPrize_ != NO_PENDING_PRIZE) restorePendingPrize();
}

// Called from both onCreated() and onStarted(). The flag keeps a second call from adding the
// handler again, which would run it twice for one press.
void LuckyWheel::bindSpinButton() {
    if (spinButtonBound_) return;
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || ui->spinButton == nullptr) return;
    ui->spinButton->onClick.add<&LuckyWheel::onClickSpinNow>(this);
    spinButtonBound_ = true;
}

void LuckyWheel::layOutSlices() {
    std::int32_t slices = rewardCount();
    if (slices <= 0) {
        engine::logError("LuckyWheel: the prize table is empty; the wheel has no slices to lay out");
        return;
    }
    // 12 prizes give 30 degrees each, 8 give 45. The division is between integers, so the angle is
    // in whole degrees.
    anglePerReward = static_cast<float>(360 / slices);
    wheelParts.clear();
    if (wheelPartsParent != nullptr) wheelPartsParent->getComponentsInChildren(wheelParts);
    // A slice count above 0 already proves that Configs exists.
    const std::vector<SpriteRef>& backgrounds = Configs::Instance()->chunkSp;
    for (std::int32_t i = 0; i < slices && i < static_cast<std::int32_t>(wheelParts.size()); ++i) {
        WheelSlice& slice = *wheelParts[static_cast<std::size_t>(i)];
        // Slice i is turned back by i angles, so turning the wheel forward by i angles brings it
        // to where slice 0 stood. StartSpin() and restorePendingPrize() rely on this sign.
        slice.transform().setLocalRotation({0, 0, -(anglePerReward * static_cast<float>(i))});
        slice.SetBgSprite(spriteAt(backgrounds, static_cast<std::size_t>(_currSp)));
        setCurrSp(_currSp + 1);
    }
}

void LuckyWheel::layOutLights() {
    lightObjs.clear();
    if (lightsParent != nullptr) lightsParent->getComponentsInChildren(lightObjs);
    if (lightObjs.empty()) {
        engine::logError("LuckyWheel: no rim lights under lightsParent");
        return;
    }
    // The empty case has returned above, so this never divides by zero. 24 lights stand 15 degrees
    // apart.
    anglePerLight = static_cast<float>(360 / lightCount());
    for (std::size_t i = 0; i < lightObjs.size(); ++i) {
        lightObjs[i]->transform().setLocalRotation({0, 0, -(anglePerLight * static_cast<float>(i))});
    }
}

void LuckyWheel::readPendingPrize() {
    engine::Settings& settings = engine().settings();
    std::int32_t stored = settings.getInt(PENDING_PRIZE, NO_PENDING_PRIZE);
    if (stored < 0 || stored >= SLICE_COUNT) {
        if (stored != NO_PENDING_PRIZE) {
            engine::logError("LuckyWheel: the stored prize " + std::to_string(stored) + " names no slice; ignored");
        }
        return;
    }
    pendingPrize_ = stored;
    pendingQuantity_ = settings.getInt(PENDING_QUANT, 0);
    Configs* configs = Configs::Instance();
    if (configs == nullptr || configs->isAllowedPrize(pendingQuantity_)) return;
    std::int32_t tableQuantity = quantityAt(*configs, stored);
    engine::logError(
        "LuckyWheel: the stored prize quantity is refused: " + configs->whyNotAllowedPrize(pendingQuantity_) +
        "; slice " + std::to_string(stored) + " pays its prize table's " + std::to_string(tableQuantity));
    pendingQuantity_ = tableQuantity;
}

// Puts the wheel in the state it has at the end of a spin: spinning set, the slice selected and
// the wheel turned to it. The prize is not credited here; that is left to ResetWheel(), as after
// any spin.
void LuckyWheel::restorePendingPrize() {
    std::int32_t stored = pendingPrize_;
    engine::logInfo("LuckyWheel: the prize of slice " + std::to_string(stored) + " was not collected; shown again");
    spinning = true;
    setSelectedReward(stored);
    if (wheelToRotate != nullptr) wheelToRotate->setRotation({0, 0, anglePerReward * static_cast<float>(stored)});
    AnimateWheel(false);
    // The reward screen waits for onStarted(), because the screen manager may not exist yet.
    reshowPrize_ = true;
}

void LuckyWheel::onStarted() {
    // The screen manager may have been created after the wheel: bind and show what needs it now.
    bindSpinButton();
    if (!spinButtonBound_) engine::logError("LuckyWheel: no spin button to bind onClickSpinNow to");
    showCoins();
    if (!reshowPrize_) return;
    reshowPrize_ = false;
    if (UIManager* ui = uiFor("restore")) {
        ui->SetBtnz(false);
        ui->ShowReward();
    }
}

// --- a spin

void LuckyWheel::onClickSpinNow() {
    if (spinning) {
        engine::logInfo("LuckyWheel: a spin press while the wheel is spinning is ignored");
        return;
    }
    Configs* configs = configsFor("onClickSpinNow");
    UIManager* ui = uiFor("onClickSpinNow");
    if (configs == nullptr || ui == nullptr) return;
    bool free = _spins >= 1;
    if (!free && _coins < configs->spinTurnCost) {
        ui->ShowPopup(UIManager::SHORT_OF_COINS_POPUP);
        OnShortOfCoins.raise(_coins, configs->spinTurnCost);
        return;
    }
    std::int32_t target = targetToStopOn();
    OnTargetDrawn.raise(target);
    pendingPrize_ = target;
    pendingQuantity_ = quantityAt(*configs, target);
    // The charge and the prize to come reach the settings in one write.
    if (free) {
        setSpins(_spins - 1);
        Save();
    } else {
        setCoins(_coins - configs->spinTurnCost);
    }
    OnSpinCharged.raise(free, _coins, _spins);
    ui->SetBtnz(false);
    StartSpin();
}

void LuckyWheel::StartSpin() {
    if (spinning) return;
    // Turns only for a prize drawn by onClickSpinNow(), so a direct call cannot start a spin that
    // was not charged.
    if (pendingPrize_ == NO_PENDING_PRIZE) {
        engine::logError("LuckyWheel.StartSpin: no charged spin to turn the wheel for");
        return;
    }
    Configs* configs = configsFor("StartSpin");
    if (configs == nullptr) return;
    if (UIManager* ui = uiFor("StartSpin")) ui->PlaySfx(Configs::SFX_SPIN_START);
    std::int32_t turns = configs->speedMultiplier;
    // Has to come before RotateWheel() is started, as it would stop that routine too.
    AnimateWheel(false);
    // With 30 degrees a slice, prize 4 and 5 extra turns, the target is 120 + 1800 = 1920 degrees.
    float target = anglePerReward * static_cast<float>(pendingPrize_) + static_cast<float>(turns * 360);
    startRoutine(RotateWheel(static_cast<float>(configs->duration), target));
}

engine::Routine LuckyWheel::RotateWheel(float time, float targetAngle) {
    spinning = true;
    if (wheelToRotate == nullptr) {
        engine::logError("LuckyWheel.RotateWheel: no wheel to turn");
        co_return;
    }
    float elapsed = 0;
    float start = wheelToRotate->rotation().z;
    // Measured from where the wheel stands: from 90 degrees to a target of 1920 it turns 1830.
    float distance = targetAngle - start;
    float shown = start;
    // A time of 0 skips the loop, which also avoids dividing by it, and the wheel goes straight to
    // the target.
    while (elapsed < time) {
        Configs* configs = configsFor("RotateWheel");
        float fraction = configs == nullptr ? 0 : configs->animationCurve.evaluate(elapsed / time);
        float angle = start + distance * fraction;
        turnWheel(shown, angle);
        shown = angle;
        elapsed += engine().time().deltaTime;
        co_await engine::NextFrame{};
    }
    // The last frame seldom falls exactly on the end time, and the curve need not end at 1; this
    // puts the wheel exactly on the target.
    turnWheel(shown, targetAngle);
    if (UIManager* ui = uiFor("RotateWheel")) ui->ShowReward();
}

// Splits one frame's turn into steps of at most MAX_TRIGGER_STEP_DEGREES and updates the triggers
// after each, so a fast spin does not jump over one. With a limit of 5, a turn of 12 degrees would
// take 3 steps of 4. With no turn at all, the triggers are still updated once.
void LuckyWheel::turnWheel(float from, float to) {
    float steps = std::ceil(std::fabs(to - from) / MAX_TRIGGER_STEP_DEGREES);
    auto count = std::max(static_cast<int>(steps), 1);
    for (int step = 1; step <= count; ++step) {
        // The last step takes the exact end angle, so rounding does not build up from frame to
        // frame.
        float angle = step == count ? to : from + (to - from) * static_cast<float>(step) / static_cast<float>(count);
        wheelToRotate->setRotation({0, 0, angle});
        engine().triggers().update();
    }
}

// --- collecting

void LuckyWheel::CollectReward() {
    UIManager* ui = uiFor("CollectReward");
    if (ui == nullptr) return;
    // Only the labels move here; _coins stays as it is until ResetWheel(). With 1000 coins and a
    // prize of 500, the balance label runs from 1000 to 1500 while the prize label runs from 500
    // to 0.
    std::int32_t quantity = PrizeQuantityOnShow();
    startRoutine(IncrementRoutine(ui->coinsText, engine::saturatingAdd(_coins, quantity), _coins));
    startRoutine(IncrementRoutine(ui->prizeText, 0, quantity));
}

// Takes target before start and counts in either direction. A null label skips only the text; the
// wait and the closing of the window still happen.
engine::Routine LuckyWheel::IncrementRoutine(engine::Text* label, std::int32_t target, std::int32_t start) {
    float elapsed = 0;
    if (label != nullptr) label->text = Configs::GetValueFormated(start);
    while (elapsed < COUNT_UP_SECONDS) {
        co_await engine::NextFrame{};
        elapsed += engine().time().deltaTime;
        float fraction = std::clamp(elapsed / COUNT_UP_SECONDS, 0.0F, 1.0F);
        auto value =
            static_cast<std::int32_t>(static_cast<float>(start) + static_cast<float>(target - start) * fraction);
        if (label != nullptr) label->text = Configs::GetValueFormated(value);
    }
    // Written from the integer itself, because a float cannot hold every whole number above
    // 16777216.
    if (label != nullptr) label->text = Configs::GetValueFormated(target);
    if (UIManager* ui = uiFor("IncrementRoutine")) ui->CloseWin();
}

void LuckyWheel::ResetWheel() {
    // Also stops a count-up still in progress, so it cannot write an in-between value over the
    // balance shown below.
    AnimateWheel(true);
    spinning = false;
    if (UIManager* ui = uiFor("ResetWheel")) ui->SetBtnz(true);
    if (pendingPrize_ == NO_PENDING_PRIZE) {
        engine::logInfo("LuckyWheel.ResetWheel: no prize left to credit");
    } else {
        std::int32_t index = pendingPrize_;
        std::int32_t quantity = pendingQuantity_;
        // Cleared before setCoins(), whose save would otherwise store the prize as still owed
        // beside the raised balance. A second call finds nothing pending and credits nothing.
        pendingPrize_ = NO_PENDING_PRIZE;
        pendingQuantity_ = 0;
        // The credit and the cleared prize reach the settings in the same write.
        // A balance at the top of the 32-bit range stays there instead of wrapping negative.
        setCoins(engine::saturatingAdd(_coins, quantity));
        OnPrizeCredited.raise(index, quantity, _coins);
    }
    setSelectedReward(0);
}

// --- rim lights

void LuckyWheel::AnimateWheel(bool idle) {
    // This stops the turning and count-up routines as well as the lights. A chase may be cut off
    // while its lights are lit, so all of them are set to the off picture next.
    stopAllRoutines();
    showLights(dots[0], dots[0]);
    if (idle) {
        startRoutine(PlayAnimationWhenStationary(dots[0], dots[1]));
        return;
    }
    // The chases run side by side, each from its own first light.
    for (std::int32_t start : SPIN_CHASE_STARTS) startRoutine(LightAnimDuringSpinning(start));
}

void LuckyWheel::showLights(const SpriteRef& even, const SpriteRef& odd) {
    for (std::size_t i = 0; i < lightObjs.size(); ++i) showLight(static_cast<std::int32_t>(i), i % 2 == 0 ? even : odd);
}

void LuckyWheel::showLight(std::int32_t index, const SpriteRef& sprite) {
    // Indexes outside the rim are ignored, so a chase start beyond the last light does no harm.
    if (index < 0 || index >= lightCount()) return;
    DotLight* light = lightObjs[static_cast<std::size_t>(index)];
    if (light->spRend != nullptr) light->spRend->sprite = sprite;
}

// One blink: after the wait, even lights show a and odd lights b. The next blink is a new routine
// with the two swapped, which makes the lights alternate.
engine::Routine LuckyWheel::PlayAnimationWhenStationary(SpriteRef a, SpriteRef b) {
    co_await engine::WaitSeconds{IDLE_BLINK_SECONDS};
    ++count;
    showLights(a, b);
    // Drawn anew at each blink, so the number of blinks before the chase varies.
    std::int32_t threshold = engine::Random::range(MIN_BLINKS, MAX_BLINKS);
    if (count < threshold) {
        startRoutine(PlayAnimationWhenStationary(b, a));
    } else {
        startRoutine(SymetricLightMovement(0));
    }
}

// Lights one lamp, puts it out and hands over to a new routine for the next index. Past the last
// light it resets count and returns to blinking, so the idle show repeats until AnimateWheel()
// stops it.
engine::Routine LuckyWheel::SymetricLightMovement(std::int32_t index) {
    if (index >= lightCount()) {
        count = 0;
        startRoutine(PlayAnimationWhenStationary(dots[0], dots[1]));
        co_return;
    }
    showLight(index, dots[1]);
    co_await engine::WaitSeconds{IDLE_CHASE_SECONDS};
    showLight(index, dots[0]);
    co_await engine::WaitSeconds{0};
    startRoutine(SymetricLightMovement(index + 1));
}

engine::Routine LuckyWheel::LightAnimDuringSpinning(std::int32_t index) {
    // One routine that moves on by itself: the chase runs until AnimateWheel stops the wheel's routines.
    while (true) {
        co_await engine::WaitSeconds{SPIN_CHASE_WAIT_SECONDS};
        // A pair needs index + 1 to exist. With 24 lights, a chase from 0 ends with pair 22 and 23
        // and one from 1 with pair 21 and 22; both then go on from 0. With fewer than two lights
        // it only waits.
        if (index >= lightCount() - 1) {
            // Past the last pair the chase wraps to light 0, after the next wait.
            index = 0;
            continue;
        }
        showLight(index, dots[1]);
        showLight(index + 1, dots[1]);
        co_await engine::WaitSeconds{SPIN_CHASE_LIT_SECONDS};
        showLight(index, dots[0]);
        showLight(index + 1, dots[0]);
        index += 2;
    }
}

// --- prizes and persistence

void LuckyWheel::Refresh() {
    Configs* configs = configsFor("Refresh");
    if (configs == nullptr) return;
    // Stops at the shorter of the two lists, so extra slices keep what they show and extra prizes
    // are left out.
    for (std::size_t i = 0; i < wheelParts.size() && i < configs->prizes.size(); ++i) {
        wheelParts[i]->SetValues(configs->prizes[i].rewardQuantity, configs->prizes[i].rewardSprite);
    }
}

void LuckyWheel::Load() {
    // A charged spin stored its balance and free spins itself, and nothing else writes them until its prize
    // is credited: reading them back would only undo changes made since, such as a granted free spin.
    if (spinning) return;
    engine::Settings& settings = engine().settings();
    std::int32_t coins = settings.getInt(coinsKey, DEFAULT_COINS);
    std::int32_t spins = settings.getInt(SPINS_COUNT, DEFAULT_SPINS);
    if (spins < 0) {
        // A count below 0 would hold the countdown off for good; the save below stores the 0.
        engine::logError("LuckyWheel.Load: the stored free-spin count " + std::to_string(spins) +
                         " is below 0; the wheel takes 0");
        spins = 0;
    }
    setSpins(spins);
    setCoins(coins);
}

void LuckyWheel::Save() {
    engine::Settings& settings = engine().settings();
    settings.setInt(coinsKey, _coins);
    settings.setInt(SPINS_COUNT, _spins);
    settings.setInt(PENDING_PRIZE, pendingPrize_);
    settings.setInt(PENDING_QUANT, pendingQuantity_);
    if (auto saved = settings.save(); !saved)
        engine::logError("LuckyWheel.Save: the settings were not written out: " + saved.error().message);
}

// Does nothing between a charge and its credit, because Load() returns early while spinning is
// set.
void LuckyWheel::onFocusGained() { Load(); }

void LuckyWheel::onFocusLost() { Save(); }

void LuckyWheel::remapReferences(const engine::CopyMap& copies) {
    spinPrice = copies.map(spinPrice);
    freeSpinCount = copies.map(freeSpinCount);
    wheelPartsParent = copies.map(wheelPartsParent);
    lightsParent = copies.map(lightsParent);
    for (engine::SceneObject*& face : freePaidSpins) face = copies.map(face);
    for (WheelSlice*& slice : wheelParts) slice = copies.map(slice);
    for (DotLight*& light : lightObjs) light = copies.map(light);
}

}  // namespace Kestrelo
