// Sprite renderer bounds.
#include "engine/draw/sprite_renderer.h"

#include "engine/scene/transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (sprite == nullptr) return {transform().position(), {}};
    Bounds local = sprite->bounds();
    // The pivot is the local origin, so a flip only negates the centre, 1 to -1, and keeps the
    // size. It comes before the transform, in the sprite's own axes.
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return worldBoundsOf(local);
}

}  // namespace engine
