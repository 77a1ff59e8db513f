#include "engine/backend/sdl/scene_drawer.h"

#include <utility>

#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"

namespace engine::sdl {

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SortingLayers layers)
    : renderer_(renderer), tools_(renderer), world_(tools_, std::move(layers)), canvases_(tools_), cache_(renderer) {}

Vec2 SceneDrawer::viewOf(Engine& engine) {
    engine.findAll(viewCanvases_);
    const Canvas* first = nullptr;
    for (const Canvas* canvas : viewCanvases_) {
        if (first == nullptr || canvas->sortingOrder < first->sortingOrder) first = canvas;
    }
    return first != nullptr ? first->resolution() : Canvas::DEFAULT_RESOLUTION;
}

void SceneDrawer::draw(Engine& engine) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    outputSize_ = {static_cast<float>(width), static_cast<float>(height)};
    // The world is drawn through the view of the canvas drawn first, whose layout follows the screen.
    canvasSize_ = viewOf(engine);
    letterbox_ = Letterbox::fit(canvasSize_, width, height);
    tools_.list.clear();
    if (!backdropLayer_.empty() && letterbox_.hasBars()) {
        world_.drawBackdrop(engine, Letterbox::cover(canvasSize_, width, height), canvasSize_, backdropLayer_);
    }
    // Nothing else is drawn outside the canvas.
    SDL_Rect inside{static_cast<int>(letterbox_.offsetX), static_cast<int>(letterbox_.offsetY),
                    width - 2 * static_cast<int>(letterbox_.offsetX),
                    height - 2 * static_cast<int>(letterbox_.offsetY)};
    tools_.list.setClip(inside);
    world_.draw(engine, letterbox_, canvasSize_);
    canvases_.draw(engine, width, height);
    cache_.draw(tools_.list, width, height);
    if (++framesSincePrune_ >= PRUNE_INTERVAL) {
        framesSincePrune_ = 0;
        world_.prune();
        canvases_.prune();
        tools_.texts.prune();
    }
}

}  // namespace engine::sdl
