// The base of the components that draw in world space: sprites, meshes and
// text meshes, lines, particles.
//
// A renderer is drawn while it is enabled and its object is active in the
// hierarchy, in the place its sorting layer and order give it. The drawing
// backend finds every renderer with Engine::findAll<Renderer>().
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    // The place within the layer; higher orders are drawn above lower ones.
    int sortingOrder = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

    // The world-space box around a box given in the object's local space.
    Bounds worldBoundsOf(const Bounds& local) const;
};

}  // namespace engine
