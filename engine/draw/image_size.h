// Reads the pixel size of an encoded image without decoding its pixels.
//
// PNG gives its size in the IHDR chunk right after the signature, JPEG in its
// frame header (SOF marker), SVG in the width and height attributes of its
// root element, or else in its viewBox. SVG lengths are taken in pixels: a
// bare number or one with "px"; other units are ignored in favour of the
// viewBox, and a fractional size is rounded to whole pixels.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/result.h"

namespace engine {

enum class ImageFormat { png, jpeg, svg };

struct ImageSize {
    ImageFormat format = ImageFormat::png;
    int width = 0;
    int height = 0;
};

// The format and size of the encoded image; the error says what is wrong with the data.
Result<ImageSize> readImageSize(std::span<const std::uint8_t> data);

}  // namespace engine
