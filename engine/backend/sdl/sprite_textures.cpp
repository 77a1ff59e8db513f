#include "engine/backend/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <span>
#include <utility>

#include "engine/backend/sdl/draw_list.h"
#include "engine/backend/sdl/opaque_parts.h"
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

// Pictures of at least this many pixels that are not opaque throughout get their opaque parts found: enough to hide
// much of what lies beneath them.
constexpr long long OPAQUE_PARTS_FROM = 100'000;
constexpr int OPAQUE_PARTS = 4;
constexpr int OPAQUE_PART_LEAST = 10'000;

bool everyPixelOpaque(SDL_Surface* argb) {
    SDL_LockSurface(argb);
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb);
    return opaque;
}

// Whether the picture is opaque throughout and, if not and it is large, its opaque parts. An opaque picture is
// returned in ARGB8888, the pixels of the output and of the frame cache, so that copying it is a plain copy of its
// rows rather than a reordering of every pixel's channels; the others keep their own pixels, whose blending the
// drawn frame is made of.
SurfacePtr findOpacity(SurfacePtr surface, bool& opaque, std::vector<SDL_Rect>& parts) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb == nullptr) {
        opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format);
        return surface;
    }
    opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || everyPixelOpaque(argb.get());
    if (opaque) return argb;
    if (static_cast<long long>(argb->w) * argb->h >= OPAQUE_PARTS_FROM) {
        parts = findOpaqueParts(argb.get(), OPAQUE_PARTS, OPAQUE_PART_LEAST);
    }
    return surface;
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
        if (sized.width == width && sized.height == height) return of(sized);
    }
    picture.textures.push_back(make(picture, width, height));
    ++textureCount_;
    return of(picture.textures.back());
}

SpriteTextures::Sized SpriteTextures::make(const Picture& picture, int width, int height) const {
    Sized sized{width, height, nullptr, false, 0, {}, {}};
    SDL_RWops* reader = openPicture(*picture.sprite);
    if (reader == nullptr) {
        if (!picture.sprite->path.empty() || picture.sprite->encoded != nullptr) {
            logError("sprite '" + picture.sprite->name + "': " + SDL_GetError());
        }
        return sized;
    }
    SurfacePtr surface(picture.svg ? IMG_LoadSizedSVG_RW(reader, width, height) : IMG_Load_RW(reader, 0));
    SDL_RWclose(reader);
    if (surface == nullptr) {
        logError("sprite '" + picture.sprite->name + "' cannot be drawn: " + IMG_GetError());
        return sized;
    }
    surface = findOpacity(std::move(surface), sized.opaque, sized.opaqueParts);
    sized.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (sized.texture == nullptr) return sized;
    SDL_SetTextureBlendMode(sized.texture.get(), SDL_BLENDMODE_BLEND);
    sized.serial = newPictureSerial();
    sized.size = {surface->w, surface->h};
    return sized;
}

}  // namespace engine::sdl
