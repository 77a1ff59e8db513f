#include "wheel/coins_rising.h"

#include <algorithm>
#include <string>

#include "engine/loop/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace Kestrelo {
namespace {

constexpr int COIN_COUNT = 6;
constexpr float COIN_SIZE = 72;
constexpr float COIN_SPACING = 70;

}  // namespace

void CoinsRising::onEnabled() {
    shownAt_ = engine().time().time;
    place(0);
}

void CoinsRising::onUpdate() { place(static_cast<float>(engine().time().time - shownAt_)); }

void CoinsRising::place(float elapsed) {
    for (std::size_t i = 0; i < coins.size(); ++i) {
        float progress = std::clamp((elapsed - stagger * static_cast<float>(i)) / seconds, 0.0F, 1.0F);
        coins[i].rect->anchoredPosition = {coins[i].startX, startY + rise * progress};
        // Unseen before it sets off and after it arrives.
        coins[i].image->color.a = progress > 0 && progress < 1 ? 1 - progress * progress : 0;
    }
}

engine::SceneObject& addCoinsRising(engine::Engine& engine, engine::SceneObject& parent,
                                    std::shared_ptr<const engine::Sprite> coin) {
    engine::SceneObject& holder = addUIObject(engine, parent, "CoinAnimation", engine::CENTRE_ANCHOR, {0, 0}, {0, 0});
    auto& rising = holder.addComponent<CoinsRising>();
    rising.startY = 40;
    for (int i = 0; i < COIN_COUNT; ++i) {
        auto& image = addPicture(engine, holder, "Coin" + std::to_string(i), engine::CENTRE_ANCHOR, {0, 0},
                                 {COIN_SIZE, COIN_SIZE}, coin);
        image.raycastTarget = false;
        // Alternating left and right of the middle, spreading outwards.
        float side = i % 2 == 0 ? -1.0F : 1.0F;
        rising.coins.push_back({image.object().getComponent<engine::UIRect>(), &image,
                                side * COIN_SPACING * static_cast<float>(i / 2 + 1) - side * 35});
    }
    holder.setActive(false);
    return holder;
}

}  // namespace Kestrelo
