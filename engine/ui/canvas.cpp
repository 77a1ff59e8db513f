// Canvas look-up.
#include "engine/ui/canvas.h"

#include "engine/scene/scene_object.h"

namespace engine {

Canvas* Canvas::of(const SceneObject& object) {
    // The walk starts at the object itself, so the inner of two nested canvases wins.
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (Canvas* canvas = at->getComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace engine
