// UI rectangle layout.
#include "engine/ui/ui_rect.h"

#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

CanvasRect wholeCanvas(const Canvas& canvas) {
    const Vec2 size = canvas.resolution();
    return {0, 0, size.x, size.y};
}

// The rectangle that children of the object are laid out in, if it has one.
std::optional<CanvasRect> coveredRect(const SceneObject& object) {
    if (const Canvas* canvas = object.getComponent<Canvas>()) return wholeCanvas(*canvas);
    if (const UIRect* element = object.getComponent<UIRect>()) return element->rect();
    return std::nullopt;
}

CanvasRect parentRectOf(const SceneObject& object) {
    // Ancestors with neither component are passed over. rect() calls back here for each parent
    // element, so one reading walks up to the nearest canvas or the root, and nothing is cached.
    for (const SceneObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (std::optional<CanvasRect> rect = coveredRect(*at)) return *rect;
    }
    return {};
}

}  // namespace

CanvasRect UIRect::rect() const {
    if (const Canvas* canvas = getComponent<Canvas>()) return wholeCanvas(*canvas);
    CanvasRect parent = parentRectOf(object());
    Vec2 low{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 high{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // On a parent 800 wide at x 0, anchors 0 and 1 with sizeDelta.x -20 give a width of 780. With
    // pivot 0.5 and no offset, the pivot lands at 400 and the left edge at 400 - 390 = 10.
    Vec2 size = (high - low) + sizeDelta;
    Vec2 pivotAt{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x,
                 low.y + (high.y - low.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

}  // namespace engine
