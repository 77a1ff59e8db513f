// A sprite: a picture with its size in pixels and the scale that turns pixels
// into world units. Sprites are assets shared between renderers; the drawing
// backend finds the picture through the source file or the encoded bytes.
//
// Loading reads only the size, never the pixels, so it works without a
// window. Local bounds are centred on the pivot: with the default pivot
// (0.5, 0.5) they are centred on the origin, with (0, 0) the picture lies
// above and to the right of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/result.h"

namespace engine {

struct Sprite {
    std::string name;
    // The picture's file; empty for sprites built in code or from bytes.
    std::filesystem::path path;
    // The encoded picture (PNG, JPEG or SVG) when it came from memory, e.g. a download.
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100;
    // The picture's origin as a fraction of its size, (0, 0) the bottom left.
    Vec2 pivot{0.5F, 0.5F};

    // Reads a PNG, JPEG or SVG file's size; the sprite is named after the file's stem.
    static Result<std::shared_ptr<Sprite>> load(const std::filesystem::path& file, float pixelsPerUnit = 100);
    // Makes a sprite of encoded picture bytes, reading their size.
    static Result<std::shared_ptr<Sprite>> fromEncoded(std::string name, std::vector<std::uint8_t> bytes,
                                                       float pixelsPerUnit = 100);
    // A sprite of the given pixel size with no picture behind it.
    static std::shared_ptr<Sprite> fromSize(std::string name, int width, int height, float pixelsPerUnit = 100);

    // The size in world units; zero when pixelsPerUnit is not positive.
    Vec2 worldSize() const;
    // The box the picture covers in its own space, in world units.
    Bounds bounds() const;
};

}  // namespace engine
