#include "app/scenes/demo/demo_frame.h"

#include <algorithm>

#include "app/scenes/sorting_layers.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "engine/draw/sprite.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"

namespace sandcove {
namespace {

// The view in world units: the 1920 x 1080 canvas at 100 pixels to the unit, centred on the origin.
constexpr float VIEW_PIXELS_PER_UNIT = 100;
constexpr float VIEW_WIDTH = 19.2F;
constexpr float VIEW_HEIGHT = 10.8F;
// The debug panel draws in window pixels: the credits row along the top, the spin buttons and the win and bet
// readouts along the bottom. They take the most of the view in the shortest window the game opens.
constexpr float PANEL_TOP_PIXELS = 50;
constexpr float PANEL_BOTTOM_PIXELS = 125;
constexpr float SHORTEST_WINDOW_PIXELS = 720;

struct Area {
    float bottom;
    float top;
};

// The part of the view between the panel's rows, in world units.
Area freeArea() {
    const float unitsPerWindowPixel = VIEW_HEIGHT / SHORTEST_WINDOW_PIXELS;
    return {-VIEW_HEIGHT / 2 + PANEL_BOTTOM_PIXELS * unitsPerWindowPixel,
            VIEW_HEIGHT / 2 - PANEL_TOP_PIXELS * unitsPerWindowPixel};
}

// The size of the machine's symbols in its own units, as its reels measure them: the first symbol's picture at
// that template's scale.
engine::Vec2 symbolSize(const core::Slot& slot) {
    const engine::SceneObject* first = slot.symbolTemplates.empty() ? nullptr : slot.symbolTemplates.front();
    const auto* renderer = first != nullptr ? first->getComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer == nullptr || renderer->sprite == nullptr) return {0, 0};
    engine::Vec3 size = renderer->sprite->bounds().size();
    engine::Vec3 scale = first->transform().localScale();
    return {size.x * scale.x, size.y * scale.y};
}

void buildBand(engine::Engine& engine, engine::SceneObject& parent, const char* name, float edge, bool below) {
    engine::SceneObject& band = engine.createObject(name, &parent);
    auto& renderer = band.addComponent<engine::SpriteRenderer>();
    renderer.sprite = uiPicture("demo_band", VIEW_PIXELS_PER_UNIT);
    renderer.sortingLayerName = FRAME_LAYER;
    // The picture's trimmed edge faces the window: the lower band is the upper one mirrored.
    renderer.flipY = below;
    float halfHeight = renderer.sprite != nullptr ? renderer.sprite->bounds().extents.y : VIEW_HEIGHT / 2;
    band.transform().setLocalPosition({0, below ? edge - halfHeight : edge + halfHeight, 0});
}

}  // namespace

engine::Bounds visibleRowsBox(const core::Slot& slot) {
    engine::Vec2 symbol = symbolSize(slot);
    const float rowPitch = symbol.y * (1 + slot.verticalSymbolPaddingPercent / 100);
    const float reelPitch = symbol.x * (1 + slot.horizontalReelPaddingPercent / 100);
    const int rows = std::max(slot.reelHeight - 2 * slot.reelIndent, 1);
    const int reels = std::max(slot.numberOfReels, 1);
    // The machine stands at its reels' middle row and middle reel (the left one of the two for an even count).
    const float rowsAbove = static_cast<float>(slot.reelHeight / 2);
    const float reelsLeft = static_cast<float>(slot.numberOfReels / 2);
    const float middleRow = static_cast<float>(slot.reelIndent) + static_cast<float>(rows - 1) / 2;
    const float middleReel = static_cast<float>(reels - 1) / 2;
    engine::Vec3 center{reelPitch * (middleReel - reelsLeft), rowPitch * (rowsAbove - middleRow), 0};
    engine::Vec3 extents{(reelPitch * static_cast<float>(reels - 1) + symbol.x) / 2,
                         (rowPitch * static_cast<float>(rows - 1) + symbol.y) / 2, 0};
    return {center, extents};
}

void frameDemoMachine(engine::Engine& engine, engine::SceneObject& parent, core::Slot& slot) {
    engine::Bounds window = visibleRowsBox(slot);
    if (window.extents.y <= 0 || window.extents.x <= 0) return;
    engine::Transform& machine = slot.object().transform();
    engine::Vec3 scale = machine.localScale();
    // The window stays on the view's centre line: the reels lay their rows out about the machine's height in the
    // view, so a machine raised off the centre line would not stand in its own window.
    const Area area = freeArea();
    const float roomAbove = std::min(area.top, -area.bottom);
    const float fit =
        std::min({1.0F, roomAbove / (window.extents.y * scale.y), VIEW_WIDTH / (2 * window.extents.x * scale.x)});
    scale = scale * fit;
    machine.setLocalScale(scale);
    machine.setLocalPosition({-window.center.x * scale.x, -window.center.y * scale.y, 0});

    // The bands meet the window's edges: the hidden rows begin a row gap beyond them.
    const float halfHeight = window.extents.y * scale.y;
    buildBand(engine, parent, TOP_BAND_NAME, halfHeight, false);
    buildBand(engine, parent, BOTTOM_BAND_NAME, -halfHeight, true);
}

}  // namespace sandcove
