// The root of a tree of UI elements. Elements are laid out in canvas units on
// a rectangle of the reference resolution, origin at the bottom left, y up;
// the drawing backend scales that rectangle to the window. Canvases are drawn
// above the world, by sortingOrder, lowest first; within a canvas elements
// are drawn in hierarchy order, later siblings above earlier ones.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;

    // The canvas on the object or its nearest ancestor that has one, or nullptr.
    static Canvas* of(const SceneObject& object);
};

}  // namespace engine
