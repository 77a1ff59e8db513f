// Draws what the engine holds as scene data through an SDL renderer: the world's
// renderers in sorting layer and order, then the canvases, each canvas scaled
// to the renderer's output with letterboxing. The world is seen through the
// view of the canvas drawn first, for the screen's orientation now. The bars
// stay black, or show the scene's backdrop spread to the edges of the output. Drawing is in output pixels
// (SDL_GetRendererOutputSize), so a high-DPI output is drawn at its full size.
//
// Textures are made once and kept: sprites per drawn size, texts per string.
// The frame's draws are recorded and handed to a FrameCache, which draws again only
// what changed since the last frame. A steady frame makes no heap allocation of its own.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/canvas_drawer.h"
#include "engine/backend/sdl/draw_tools.h"
#include "engine/backend/sdl/frame_cache.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/world_drawer.h"
#include "engine/base/math.h"
#include "engine/draw/sorting_layers.h"

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace engine::sdl {

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, SortingLayers layers);
    // Clears the output and draws one frame of the engine's active scene.
    void draw(Engine& engine);
    // The sorting layer whose first picture (a scene's backdrop) also fills the bars around the canvas, scaled to
    // cover the whole output; without one the bars stay black.
    void setBackdropLayer(std::string layer) { backdropLayer_ = std::move(layer); }
    // The letterbox of the last frame drawn.
    const Letterbox& letterbox() const { return letterbox_; }
    // The size of the view the last frame drew the world through: the resolution of the canvas drawn first.
    Vec2 canvasSize() const { return canvasSize_; }
    // The output's size in pixels in the last frame drawn.
    Vec2 outputSize() const { return outputSize_; }
    // The texture caches, for tests of what gets made when.
    const SpriteTextures& spriteTextures() const { return tools_.sprites; }
    const TextTextures& textTextures() const { return tools_.texts; }
    // The cache of the drawn frame, for tests of what a change draws again.
    const FrameCache& frameCache() const { return cache_; }

private:
    // Frames between sweeps of the state kept for destroyed components.
    static constexpr long long PRUNE_INTERVAL = 600;

    // The resolution of the canvas drawn first (the lowest sortingOrder, the first in scene order among equals).
    Vec2 viewOf(Engine& engine);

    SDL_Renderer* renderer_;
    std::vector<Canvas*> viewCanvases_;
    Vec2 canvasSize_{1920, 1080};
    Vec2 outputSize_;
    std::string backdropLayer_;
    Letterbox letterbox_;
    DrawTools tools_;
    WorldDrawer world_;
    CanvasDrawer canvases_;
    FrameCache cache_;
    long long framesSincePrune_ = 0;
};

}  // namespace engine::sdl
