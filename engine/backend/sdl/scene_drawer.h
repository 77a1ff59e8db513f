// Draws what the engine holds as scene data through an SDL renderer: the world's
// renderers in sorting layer and order, then the canvases, the authored canvas
// scaled to the renderer's output with letterboxing.
#pragma once

#include <SDL.h>

#include "engine/base/math.h"
#include "engine/draw/sorting_layers.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// How the authored canvas sits in an output of another size: scaled to fit whole, centred, with bars.
struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    static Letterbox fit(Vec2 canvas, int outputWidth, int outputHeight);
    // The canvas point (origin bottom left, y up) under an output pixel (origin top left, y down).
    Vec2 toCanvas(float outputX, float outputY, float canvasHeight) const;
};

class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, SortingLayers layers);
    // Clears the output and draws one frame of the engine's active scene.
    void draw(Engine& engine);
    // The letterbox of the last frame drawn.
    const Letterbox& letterbox() const { return letterbox_; }
    // The authored canvas size.
    Vec2 canvasSize() const { return canvasSize_; }

private:
    SDL_Renderer* renderer_;
    SortingLayers layers_;
    Vec2 canvasSize_{1920, 1080};
    Letterbox letterbox_;
};

}  // namespace engine::sdl
