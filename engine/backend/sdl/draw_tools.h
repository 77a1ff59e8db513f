// What the world and canvas drawers share: the renderer, the texture caches,
// the frame's list of draws, reusable vertex lists, and small drawing helpers.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/backend/sdl/draw_list.h"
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
    // What the frame draws, in order.
    DrawList list;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

inline Uint8 toByte(float unit) {
    float clamped = unit < 0 ? 0 : (unit > 1 ? 1 : unit);
    return static_cast<Uint8>(clamped * 255 + 0.5F);
}

inline SDL_Color toSdl(Color color) { return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}; }

// What a copy needs of its picture.
struct Picture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    SDL_Point size{};
    std::span<const SDL_Rect> opaqueParts;
};

inline Picture pictureOf(const SpriteTexture& sprite) {
    return {sprite.texture, sprite.serial, sprite.size, sprite.opaqueParts};
}
inline Picture pictureOf(const TextPicture& text) { return {text.texture, text.serial, {text.width, text.height}, {}}; }

// A copy of the picture tinted by the colour: blended unless opaque is set and the colour is opaque too.
inline void copyTinted(DrawList& list, const Picture& picture, const SDL_FRect& dest, Color color, bool opaque,
                       double degrees = 0, SDL_FPoint center = {}, SDL_RendererFlip flip = SDL_FLIP_NONE) {
    list.copy(picture.texture, picture.serial, picture.size, picture.opaqueParts, dest, toSdl(color),
              opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, degrees, center, flip);
}

// Where a block anchored at a point lies from it, as fractions of its size: x from the left, y from the top.
inline SDL_FPoint anchorFractions(TextAnchor anchor) {
    int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) / 2, static_cast<float>(index / 3) / 2};
}

}  // namespace engine::sdl
