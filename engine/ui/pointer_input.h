// Pointer presses on the UI: which element a point of the canvas lands on, and
// pressing the button there.
//
// The elements are stacked as they are drawn: canvases by sortingOrder, later
// canvases of the same order above earlier ones, and within a canvas later
// elements in hierarchy order above earlier ones. A point lands on the top-most
// element whose rectangle holds it and that catches pointer hits: one with an
// enabled Image or Text whose raycastTarget is set, or an enabled Button with no
// Image beside it. An element under a canvas group that does not block raycasts
// lets the point through, as does an Image with raycastTarget off.
//
// The element a point lands on takes the press even when it cannot act on it:
// a press on a disabled button, or on a panel over a button, does nothing and
// does not reach what lies below.
#pragma once

#include "engine/base/math.h"

namespace engine {

class Button;
class Engine;
class SceneObject;

// The top-most element under the canvas point, or nullptr when the point lands on no UI.
SceneObject* elementAt(const Engine& engine, Vec2 canvasPoint);

// The button that takes a press at the canvas point: the one on the element hit or its nearest ancestor with an
// enabled Button; nullptr when the point lands on no UI or on an element of no button.
Button* buttonAt(const Engine& engine, Vec2 canvasPoint);

// The same for a pixel of an output of the given size (origin top left, y down): each canvas is hit where its own
// letterbox puts the pixel, as it is drawn.
SceneObject* elementAtPixel(const Engine& engine, Vec2 pixel, Vec2 outputSize);
Button* buttonAtPixel(const Engine& engine, Vec2 pixel, Vec2 outputSize);

// Presses the button under the canvas point; true when its click listeners ran (it was clickable).
bool pressAt(Engine& engine, Vec2 canvasPoint);

}  // namespace engine
