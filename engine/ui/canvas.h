// The root of a tree of UI elements. Elements are laid out in canvas units on
// a rectangle of the reference resolution, origin at the bottom left, y up;
// the drawing backend scales that rectangle to the output, whole and centred
// (its letterbox). Canvases are drawn above the world, by sortingOrder, lowest
// first; within a canvas elements are drawn in hierarchy order, later
// siblings above earlier ones.
//
// A canvas may have a second reference resolution for a portrait screen
// (engine/loop/screen.h): while the screen is portrait, its elements are laid
// out on that one. The world is drawn through the view of the canvas drawn
// first, so a scene's world follows its canvas from one orientation to the other.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

// How a rectangle of canvas units sits in an output of another size: scaled to fit whole, centred, with bars.
struct Letterbox {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;

    static Letterbox fit(Vec2 canvas, int outputWidth, int outputHeight);
    // Scaled to cover the whole output, centred, what does not fit cut off: for a backdrop that fills the bars.
    static Letterbox cover(Vec2 canvas, int outputWidth, int outputHeight);
    // Whether the canvas leaves bars at the sides or above and below.
    bool hasBars() const { return offsetX >= 1 || offsetY >= 1; }
    // The canvas point (origin bottom left, y up) under an output pixel (origin top left, y down).
    Vec2 toCanvas(float outputX, float outputY, float canvasHeight) const;
};

class Canvas : public Component {
public:
    // The canvas size where none is authored: a 16:9 landscape screen.
    static constexpr Vec2 DEFAULT_RESOLUTION{1920, 1080};

    Vec2 referenceResolution = DEFAULT_RESOLUTION;
    // The reference resolution while the screen is portrait; with no area, referenceResolution in both.
    Vec2 portraitResolution{0, 0};
    int sortingOrder = 0;

    // The reference resolution for the screen's orientation now.
    Vec2 resolution() const;
    // Where the canvas sits in an output of that size.
    Letterbox letterboxIn(int outputWidth, int outputHeight) const;

    // The canvas on the object or its nearest ancestor that has one, or nullptr.
    static Canvas* of(const SceneObject& object);
};

}  // namespace engine
