/*
 * Remembers the renderer's sprite at the start and writes it back at each disable; the shared
 * pointer keeps that sprite alive in between.
 */
#include "theme/reset_animation_sprite.h"

#include "engine/draw/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace theme {

void ResetAnimationSprite::onStarted() {
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) original = renderer->sprite;
}

void ResetAnimationSprite::onDisabled() {
    if (original == nullptr) return;
    if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->sprite = original;
}

}  // namespace theme
