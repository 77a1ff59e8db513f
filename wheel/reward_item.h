// RewardItem: one prize of the wheel, the entry of one slice. Its picture may
// be missing until a download brings it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/draw/sprite.h"
#include "wheel/reward_type.h"

namespace Kestrelo {

struct RewardItem {
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    SpriteRef rewardSprite;
    std::int32_t rewardQuantity = 0;
    RewardType rewardType{};

    // An empty prize: no picture, no coins, no kind.
    RewardItem() = default;
    RewardItem(RewardType type, std::int32_t quantity, SpriteRef sprite = nullptr)
        : rewardSprite(std::move(sprite)), rewardQuantity(quantity), rewardType(type) {}

    // Replaces the prize's picture.
    void SetSprite(SpriteRef sprite) { rewardSprite = std::move(sprite); }
};

}  // namespace Kestrelo
