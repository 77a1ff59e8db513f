// The textures of sprites, made once and kept.
//
// A PNG or JPEG is decoded once at its own size and scaled when drawn. An SVG
// is rasterised at the pixel size it is drawn at, once per size, so it stays
// sharp at any output resolution. Entries keep their sprite alive, so an
// address is never reused by another sprite while its texture is cached.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/draw/sprite.h"

namespace engine::sdl {

// A sprite's texture and whether every pixel of it is opaque (it can then be copied without blending).
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    // Its serial (newPictureSerial) and its size in pixels.
    std::uint64_t serial = 0;
    SDL_Point size{};
    // Of a large picture that is not opaque throughout, its largest opaque rectangles (findOpaqueParts).
    std::span<const SDL_Rect> opaqueParts;
};

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture of the sprite for a picture drawn width x height output pixels; no texture when the sprite has
    // no picture or it cannot be read (logged once).
    SpriteTexture get(const std::shared_ptr<const Sprite>& sprite, int width, int height);

    // The number of textures made, for tests of the cache.
    std::size_t textureCount() const { return textureCount_; }

private:
    struct Sized {
        int width = 0;
        int height = 0;
        TexturePtr texture;
        bool opaque = false;
        std::uint64_t serial = 0;
        SDL_Point size{};
        std::vector<SDL_Rect> opaqueParts;
    };
    struct Picture {
        std::shared_ptr<const Sprite> sprite;
        bool svg = false;
        // One texture for a raster picture; one per size drawn for an SVG.
        std::vector<Sized> textures;
    };

    Sized make(const Picture& picture, int width, int height) const;
    static SpriteTexture of(const Sized& sized) {
        return {sized.texture.get(), sized.opaque, sized.serial, sized.size, sized.opaqueParts};
    }

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Picture> pictures_;
    std::size_t textureCount_ = 0;
};

}  // namespace engine::sdl
