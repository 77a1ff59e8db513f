// A UI picture: a sprite stretched over its element's rectangle, tinted by a
// colour. Without a sprite it is a plain rectangle of the colour.
#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Image : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    // Whether pointer presses on the rectangle hit this element.
    bool raycastTarget = true;
    // Keeps the sprite's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;
};

}  // namespace engine
