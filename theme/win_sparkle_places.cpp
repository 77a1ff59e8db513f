#include "theme/win_sparkle_places.h"

#include <algorithm>
#include <array>

#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/scene/scene_object.h"

namespace theme {
namespace {

// The corners in turn, as signs of the half width and height: top left, top right, bottom right, bottom left.
constexpr std::array<engine::Vec2, 4> CORNERS{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};

// The symbols of the win that the presentation marks.
std::size_t markedSymbols(const core::SlotWinData& win) {
    if (win.setType == core::SetsType::scatter) return win.symbols.size();
    return std::min(win.symbols.size(), static_cast<std::size_t>(std::max(win.matches, 0)));
}

}  // namespace

void WinSparklePlaces::onEnabled() {
    subscriptions_.add<&WinSparklePlaces::onLineWinDisplayed>(core::Slot::OnLineWinDisplayed, this);
}

void WinSparklePlaces::onDisabled() { subscriptions_.removeAll(); }

void WinSparklePlaces::onLineWinDisplayed(core::SlotWinData* win, bool /*isFirstLoop*/) {
    if (win == nullptr || slot == nullptr || slot->reels.empty()) return;
    const std::size_t count = markedSymbols(*win);
    if (count == 0) return;
    const core::SlotReel& reel = *slot->reels.begin()->second;
    const engine::Vec3 scale = slot->object().transform().lossyScale();
    const float halfWidth = reel.symbolWidth * scale.x / 2 * cornerInset;
    const float halfHeight = reel.symbolHeight * scale.y / 2 * cornerInset;
    for (std::size_t i = 0; i < places.size(); ++i) {
        engine::SceneObject* symbol = win->symbols[i % count];
        if (places[i] == nullptr || symbol == nullptr) continue;
        const engine::Vec3 centre = symbol->transform().position();
        const engine::Vec2 corner = CORNERS[i % CORNERS.size()];
        places[i]->setPosition({centre.x + corner.x * halfWidth, centre.y + corner.y * halfHeight, centre.z});
    }
}

}  // namespace theme
