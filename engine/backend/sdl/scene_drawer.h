// Draws what the engine holds as scene data through an SDL renderer: the world's
// renderers in sorting layer and order, then the canvases, the authored canvas
// scaled to the renderer's output with letterboxing. Drawing is in output pixels
// (SDL_GetRendererOutputSize), so a high-DPI output is drawn at its full size.
//
// Textures are made once and kept: sprites per drawn size, texts per string.
// A steady frame makes no heap allocation of its own.
#pragma once

#include <SDL.h>

#include "engine/backend/sdl/canvas_drawer.h"
#include "engine/backend/sdl/draw_tools.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/world_drawer.h"
#include "engine/base/math.h"
#include "engine/draw/sorting_layers.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, SortingLayers layers);
    // Clears the output and draws one frame of the engine's active scene.
    void draw(Engine& engine);
    // The letterbox of the last frame drawn.
    const Letterbox& letterbox() const { return letterbox_; }
    // The authored canvas size.
    Vec2 canvasSize() const { return canvasSize_; }
    // The texture caches, for tests of what gets made when.
    const SpriteTextures& spriteTextures() const { return tools_.sprites; }
    const TextTextures& textTextures() const { return tools_.texts; }

private:
    // Frames between sweeps of the state kept for destroyed components.
    static constexpr long long PRUNE_INTERVAL = 600;

    SDL_Renderer* renderer_;
    Vec2 canvasSize_{1920, 1080};
    Letterbox letterbox_;
    DrawTools tools_;
    WorldDrawer world_;
    CanvasDrawer canvases_;
    long long framesSincePrune_ = 0;
};

}  // namespace engine::sdl
