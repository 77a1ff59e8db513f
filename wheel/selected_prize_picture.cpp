#include "wheel/selected_prize_picture.h"

#include "engine/ui/image.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"

namespace Kestrelo {

void SelectedPrizePicture::onUpdate() {
    const Kestrelo::LuckyWheel* wheel = Kestrelo::LuckyWheel::Instance();
    const Kestrelo::Configs* configs = Kestrelo::Configs::Instance();
    auto* image = getComponent<engine::Image>();
    if (wheel == nullptr || configs == nullptr || image == nullptr) return;
    auto index = static_cast<std::size_t>(wheel->SelectedReward());
    if (index >= configs->prizes.size()) return;
    const auto& sprite = configs->prizes[index].rewardSprite;
    if (image->sprite != sprite) image->sprite = sprite;
    // A prize without a picture leaves an empty place rather than a white box.
    image->color.a = sprite != nullptr ? 1.0F : 0.0F;
}

}  // namespace Kestrelo
