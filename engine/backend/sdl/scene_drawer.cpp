/*
 * Draws one frame in a fixed sequence: measure the output, fit the canvas into it, clear to black,
 * clip to the canvas area, then let the world drawer and after it the canvas drawer paint. Both
 * drawers share one set of texture caches, which must be built before them. The fitted letterbox
 * is kept between frames so output points can be mapped back to the canvas.
 */
#include "engine/backend/sdl/scene_drawer.h"

#include <algorithm>
#include <utility>

#include "engine/loop/engine.h"

namespace engine::sdl {

Letterbox Letterbox::fit(Vec2 canvas, int outputWidth, int outputHeight) {
    Letterbox box;
    // The smaller ratio wins so that both sides fit: a 1920x1080 canvas on 1280x800 gives
    // min(0.667, 0.741) = 0.667, leaving bars of 40 pixels above and below.
    box.scale = std::min(static_cast<float>(outputWidth) / canvas.x, static_cast<float>(outputHeight) / canvas.y);
    box.offsetX = (static_cast<float>(outputWidth) - canvas.x * box.scale) / 2;
    box.offsetY = (static_cast<float>(outputHeight) - canvas.y * box.scale) / 2;
    return box;
}

Vec2 Letterbox::toCanvas(float outputX, float outputY, float canvasHeight) const {
    // Output y grows downwards and canvas y upwards, hence the subtraction from the canvas height.
    return {(outputX - offsetX) / scale, canvasHeight - (outputY - offsetY) / scale};
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SortingLayers layers)
    : renderer_(renderer), tools_(renderer), world_(tools_, std::move(layers)), canvases_(tools_) {}

void SceneDrawer::draw(Engine& engine) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = Letterbox::fit(canvasSize_, width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing is drawn outside the canvas: the bars stay black.
    SDL_Rect inside{static_cast<int>(letterbox_.offsetX), static_cast<int>(letterbox_.offsetY),
                    width - 2 * static_cast<int>(letterbox_.offsetX),
                    height - 2 * static_cast<int>(letterbox_.offsetY)};
    SDL_RenderSetClipRect(renderer_, &inside);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    world_.draw(engine, letterbox_, canvasSize_);
    canvases_.draw(engine, width, height);
    // The renderer keeps its clip rectangle between calls, so it is lifted for whatever draws
    // next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (++framesSincePrune_ >= PRUNE_INTERVAL) {
        framesSincePrune_ = 0;
        world_.prune();
        canvases_.prune();
        tools_.texts.prune();
    }
}

}  // namespace engine::sdl
