// Hit-testing the UI with a pointer.
#include "engine/ui/pointer_input.h"

#include <algorithm>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// The edges count as inside, so a point on the border between two elements is held by both and the
// one drawn later takes it. A negative width or height holds no point.
bool holds(const CanvasRect& rect, Vec2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

// Whether the element's own components catch a pointer hit (its canvas groups apart).
bool catchesHits(const SceneObject& object) {
    const auto* image = object.getComponent<Image>();
    // An enabled Image decides alone: with raycastTarget off, neither a Text nor a Button on the
    // same object can catch the hit.
    if (image != nullptr && image->enabled()) return image->raycastTarget;
    const auto* text = object.getComponent<Text>();
    if (text != nullptr && text->enabled() && text->raycastTarget) return true;
    const auto* button = object.getComponent<Button>();
    return button != nullptr && button->enabled();
}

bool isHitAt(const SceneObject& object, Vec2 point) {
    const auto* element = object.getComponent<UIRect>();
    if (element == nullptr || !element->enabled() || !holds(element->rect(), point)) return false;
    return catchesHits(object) && CanvasGroup::blocksRaycastsAt(object);
}

// Walks the canvas's elements in drawing order, leaving nested canvases to their own turn, and keeps the last hit.
void findTopHit(SceneObject& object, Vec2 point, bool isCanvasRoot, SceneObject*& top) {
    if (!object.activeInHierarchy()) return;
    if (!isCanvasRoot && object.getComponent<Canvas>() != nullptr) return;
    // The object is tested before its children, so a child hit later replaces it. A miss here does
    // not end the walk, because a child may reach outside its parent's rectangle.
    if (isHitAt(object, point)) top = &object;
    for (std::size_t i = 0; i < object.childCount(); ++i) findTopHit(object.child(i), point, false, top);
}

// The top-most element, the canvases taken in drawing order, each hit at the point pointOn gives for it.
template <typename PointOn>
SceneObject* topElement(const Engine& engine, PointOn pointOn) {
    std::vector<Canvas*> canvases = engine.findAll<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    SceneObject* top = nullptr;
    for (const Canvas* canvas : canvases) findTopHit(canvas->object(), pointOn(*canvas), true, top);
    return top;
}

Button* buttonOf(SceneObject* element) {
    for (SceneObject* at = element; at != nullptr; at = at->parent()) {
        auto* button = at->getComponent<Button>();
        if (button != nullptr && button->enabled()) return button;
    }
    return nullptr;
}

}  // namespace

SceneObject* elementAt(const Engine& engine, Vec2 canvasPoint) {
    return topElement(engine, [canvasPoint](const Canvas&) { return canvasPoint; });
}

SceneObject* elementAtPixel(const Engine& engine, Vec2 pixel, Vec2 outputSize) {
    const int width = static_cast<int>(outputSize.x);
    const int height = static_cast<int>(outputSize.y);
    return topElement(engine, [pixel, width, height](const Canvas& canvas) {
        return canvas.letterboxIn(width, height).toCanvas(pixel.x, pixel.y, canvas.resolution().y);
    });
}

Button* buttonAt(const Engine& engine, Vec2 canvasPoint) { return buttonOf(elementAt(engine, canvasPoint)); }

Button* buttonAtPixel(const Engine& engine, Vec2 pixel, Vec2 outputSize) {
    return buttonOf(elementAtPixel(engine, pixel, outputSize));
}

bool pressAt(Engine& engine, Vec2 canvasPoint) {
    Button* button = buttonAt(engine, canvasPoint);
    return button != nullptr && button->click();
}

}  // namespace engine
