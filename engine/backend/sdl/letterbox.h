// How the authored canvas sits in an output of another size: scaled to fit whole, centred, with bars.
#pragma once

#include "engine/base/math.h"

namespace engine::sdl {

struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    static Letterbox fit(Vec2 canvas, int outputWidth, int outputHeight);
    // The canvas point (origin bottom left, y up) under an output pixel (origin top left, y down).
    Vec2 toCanvas(float outputX, float outputY, float canvasHeight) const;
};

}  // namespace engine::sdl
