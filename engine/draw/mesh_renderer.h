// Draws what a MeshFilter or a TextMesh on the same object describes, in its
// sorting layer and order.
#pragma once

#include "engine/draw/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The world-space box of the MeshFilter's mesh; an empty box at the object without one.
    Bounds bounds() const;
};

}  // namespace engine
