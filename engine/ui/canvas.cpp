// Canvas look-up, its resolution for the screen's orientation and its letterbox.
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

Letterbox Letterbox::fit(Vec2 canvas, int outputWidth, int outputHeight) {
    Letterbox box;
    box.scale = std::min(static_cast<float>(outputWidth) / canvas.x, static_cast<float>(outputHeight) / canvas.y);
    box.offsetX = (static_cast<float>(outputWidth) - canvas.x * box.scale) / 2;
    box.offsetY = (static_cast<float>(outputHeight) - canvas.y * box.scale) / 2;
    return box;
}

Letterbox Letterbox::cover(Vec2 canvas, int outputWidth, int outputHeight) {
    Letterbox box;
    // A pixel more on each side, so that rounding leaves no row or column at the output's edges uncovered.
    constexpr float EDGE = 2;
    box.scale = std::max((static_cast<float>(outputWidth) + EDGE) / canvas.x,
                         (static_cast<float>(outputHeight) + EDGE) / canvas.y);
    box.offsetX = (static_cast<float>(outputWidth) - canvas.x * box.scale) / 2;
    box.offsetY = (static_cast<float>(outputHeight) - canvas.y * box.scale) / 2;
    return box;
}

Vec2 Letterbox::toCanvas(float outputX, float outputY, float canvasHeight) const {
    return {(outputX - offsetX) / scale, canvasHeight - (outputY - offsetY) / scale};
}

Vec2 Canvas::resolution() const {
    const bool portraitAuthored = portraitResolution.x > 0 && portraitResolution.y > 0;
    if (portraitAuthored && engine().screen().orientation() == Orientation::portrait) return portraitResolution;
    return referenceResolution;
}

Letterbox Canvas::letterboxIn(int outputWidth, int outputHeight) const {
    return Letterbox::fit(resolution(), outputWidth, outputHeight);
}

Canvas* Canvas::of(const SceneObject& object) {
    // The walk starts at the object itself, so the inner of two nested canvases wins.
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (Canvas* canvas = at->getComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace engine
