/*
 * Turns sprites into SDL textures on first request and answers later requests from a cache keyed
 * by the sprite's address. A lookup finds or adds the sprite's entry, then searches that entry for
 * the requested size and builds the texture only when the size is new. Building reads the picture,
 * decodes or rasterises it, checks its pixels for transparency and uploads it. Failures are cached
 * like successes.
 */
#include "engine/backend/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <span>

#include "engine/base/log.h"
#include "engine/draw/image_size.h"

namespace engine::sdl {
namespace {

// A reader of the sprite's encoded bytes or of its file; nullptr when it has neither.
SDL_RWops* openPicture(const Sprite& sprite) {
    if (sprite.encoded != nullptr && !sprite.encoded->empty()) {
        // The reader points into the sprite's bytes without copying them, so the sprite has to
        // stay alive until the reader is closed.
        return SDL_RWFromConstMem(sprite.encoded->data(), static_cast<int>(sprite.encoded->size()));
    }
    if (!sprite.path.empty()) return SDL_RWFromFile(sprite.path.c_str(), "rb");
    return nullptr;
}

bool isSvg(const Sprite& sprite) {
    if (sprite.encoded != nullptr) {
        Result<ImageSize> size = readImageSize(*sprite.encoded);
        return size.ok() && size.value().format == ImageFormat::svg;
    }
    std::string extension = sprite.path.extension().string();
    return extension == ".svg" || extension == ".SVG";
}

bool everyPixelOpaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // When the pixels cannot be inspected the answer is false, which keeps blending on and so
    // still draws any transparency correctly.
    if (argb == nullptr) return false;
    SDL_LockSurface(argb.get());
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // Alpha is the top byte of an ARGB8888 pixel: 0x80FF0000 shifts down to 0x80, so that
            // pixel is translucent and the search ends.
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb.get());
    return opaque;
}

}  // namespace

SpriteTexture SpriteTextures::get(const std::shared_ptr<const Sprite>& sprite, int width, int height) {
    if (sprite == nullptr || width <= 0 || height <= 0) return {};
    auto found = pictures_.find(sprite.get());
    if (found == pictures_.end()) found = pictures_.emplace(sprite.get(), Picture{sprite, isSvg(*sprite), {}}).first;
    Picture& picture = found->second;
    // A raster picture has one texture whatever size it is drawn at.
    if (!picture.svg) width = height = 0;
    for (const Sized& sized : picture.textures) {
        // An entry without a texture matches too, so a picture that failed is neither read nor
        // logged again. A PNG asked for at 64x64 and then 128x128 is looked up as 0x0 both times
        // and shares one entry, while an SVG gets two.
        if (sized.width == width && sized.height == height) return {sized.texture.get(), sized.opaque};
    }
    picture.textures.push_back(make(picture, width, height));
    ++textureCount_;
    const Sized& made = picture.textures.back();
    return {made.texture.get(), made.opaque};
}

SpriteTextures::Sized SpriteTextures::make(const Picture& picture, int width, int height) const {
    Sized sized{width, height, nullptr, false};
    SDL_RWops* reader = openPicture(*picture.sprite);
    if (reader == nullptr) {
        // A sprite with neither bytes nor a path has nothing to draw, which is not an error and is
        // not logged.
        if (!picture.sprite->path.empty() || picture.sprite->encoded != nullptr) {
            logError("sprite '" + picture.sprite->name + "': " + SDL_GetError());
        }
        return sized;
    }
    // Neither loader closes the reader, the 0 telling IMG_Load_RW to leave it open, so the close
    // below serves both.
    SurfacePtr surface(picture.svg ? IMG_LoadSizedSVG_RW(reader, width, height) : IMG_Load_RW(reader, 0));
    SDL_RWclose(reader);
    if (surface == nullptr) {
        logError("sprite '" + picture.sprite->name + "' cannot be drawn: " + IMG_GetError());
        return sized;
    }
    sized.opaque = everyPixelOpaque(surface.get());
    sized.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (sized.texture != nullptr) SDL_SetTextureBlendMode(sized.texture.get(), SDL_BLENDMODE_BLEND);
    return sized;
}

}  // namespace engine::sdl
