// Draws a sprite at its object's place, tinted by a colour.
//
// Flipping mirrors the picture about the sprite's pivot. Without a sprite the
// renderer draws nothing and its bounds are an empty box at the object.
#pragma once

#include <memory>

#include "engine/draw/renderer.h"
#include "engine/draw/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The world-space box the sprite covers, after the object's scale, rotation and position.
    Bounds bounds() const;
};

}  // namespace engine
