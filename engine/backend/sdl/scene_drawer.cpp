#include "engine/backend/sdl/scene_drawer.h"

#include <algorithm>
#include <utility>

#include "engine/loop/engine.h"

namespace engine::sdl {

Letterbox Letterbox::fit(Vec2 canvas, int outputWidth, int outputHeight) {
    Letterbox box;
    box.scale = std::min(static_cast<float>(outputWidth) / canvas.x, static_cast<float>(outputHeight) / canvas.y);
    box.offsetX = (static_cast<float>(outputWidth) - canvas.x * box.scale) / 2;
    box.offsetY = (static_cast<float>(outputHeight) - canvas.y * box.scale) / 2;
    return box;
}

Vec2 Letterbox::toCanvas(float outputX, float outputY, float canvasHeight) const {
    return {(outputX - offsetX) / scale, canvasHeight - (outputY - offsetY) / scale};
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SortingLayers layers)
    : renderer_(renderer), layers_(std::move(layers)) {}

void SceneDrawer::draw(Engine& /*engine*/) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = Letterbox::fit(canvasSize_, width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

}  // namespace engine::sdl
