/*
 * Ties a slice to its prize through one number: onStarted stores the slice's position among its
 * siblings in myIndex and shows that entry of Configs' prizes, and onTriggerEntered passes the
 * same number to the wheel.
 */
#include "wheel/wheel_slice.h"

#include <cstddef>
#include <utility>

#include "engine/scene/scene_object.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"
#include "wheel/required_instance.h"

namespace Kestrelo {

void WheelSlice::SetValues(std::int32_t quantity, SpriteRef picture) {
    if (valueText != nullptr) valueText->text = Configs::GetValueFormated(quantity);
    if (iconSpRend != nullptr) iconSpRend->sprite = std::move(picture);
}

void WheelSlice::SetBgSprite(SpriteRef picture) {
    if (spRend != nullptr) spRend->sprite = std::move(picture);
}

void WheelSlice::onStarted() {
    // Set ahead of the early returns, so that a slice which finds no Configs or no prize of its
    // own still selects by its real position.
    myIndex = static_cast<std::int32_t>(object().siblingIndex());
    Configs* configs = requiredInstance<Configs>("WheelSlice", "Configs");
    if (configs == nullptr) return;
    if (myIndex >= static_cast<std::int32_t>(configs->prizes.size())) return;
    const RewardItem& prize = configs->prizes[static_cast<std::size_t>(myIndex)];
    SetValues(prize.rewardQuantity, prize.rewardSprite);
}

void WheelSlice::onTriggerEntered(engine::Trigger2D& /*other*/) {
    if (LuckyWheel* wheel = requiredInstance<LuckyWheel>("WheelSlice", "LuckyWheel")) wheel->setSelectedReward(myIndex);
}

void WheelSlice::remapReferences(const engine::CopyMap& copies) {
    spRend = copies.map(spRend);
    iconSpRend = copies.map(iconSpRend);
    valueText = copies.map(valueText);
}

}  // namespace Kestrelo
