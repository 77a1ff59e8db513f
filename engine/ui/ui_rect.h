// The rectangle of a UI element in canvas units, placed relative to the
// rectangle of its parent element.
//
// The anchors are fractions of the parent's rectangle. When the two anchors
// coincide, the element has the size sizeDelta, and its pivot sits
// anchoredPosition away from the anchor point; when they differ, the element
// stretches between them and sizeDelta adds to that span. The parent's
// rectangle is that of the nearest ancestor with a UIRect or a Canvas (a
// canvas covers its reference resolution); with neither it is the origin.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

// A rectangle in canvas units: the bottom-left corner and the size.
struct CanvasRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(CanvasRect, CanvasRect) = default;
};

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5F, 0.5F};
    Vec2 anchorMax{0.5F, 0.5F};
    // The element's own origin as a fraction of its size.
    Vec2 pivot{0.5F, 0.5F};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The element's rectangle on its canvas; the whole canvas when the object carries the Canvas.
    CanvasRect rect() const;
};

}  // namespace engine
