// What the world and canvas drawers share: the renderer, the texture caches,
// reusable vertex lists, and small drawing helpers.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/sprite_textures.h"
#include "engine/backend/sdl/text_textures.h"
#include "engine/base/math.h"
#include "engine/draw/text_layout.h"

namespace engine::sdl {

struct DrawTools {
    explicit DrawTools(SDL_Renderer* target) : renderer(target), sprites(target), texts(target) {}

    SDL_Renderer* renderer;
    SpriteTextures sprites;
    TextTextures texts;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

inline Uint8 toByte(float unit) {
    float clamped = unit < 0 ? 0 : (unit > 1 ? 1 : unit);
    return static_cast<Uint8>(clamped * 255 + 0.5F);
}

inline SDL_Color toSdl(Color color) { return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}; }

// Tints the texture by the colour for the next copy; blends unless it is opaque and the colour is too.
inline void tint(SDL_Texture* texture, Color color, bool opaque) {
    SDL_SetTextureColorMod(texture, toByte(color.r), toByte(color.g), toByte(color.b));
    SDL_SetTextureAlphaMod(texture, toByte(color.a));
    SDL_SetTextureBlendMode(texture, opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Where a block anchored at a point lies from it, as fractions of its size: x from the left, y from the top.
inline SDL_FPoint anchorFractions(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) / 2, static_cast<float>(index / 3) / 2};
}

}  // namespace engine::sdl
