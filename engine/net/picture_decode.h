// Turns a downloaded picture into a sprite.
//
// The bytes are decoded in full, not only their header read, so a body cut short
// or damaged on the way is refused here rather than drawn as a broken picture.
// Only PNG and JPEG are taken, at most MAX_PICTURE_SIDE pixels a side; the sprite
// keeps the encoded bytes for the drawing backend and has its pivot at the centre.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/base/result.h"
#include "engine/draw/sprite.h"

namespace engine {

inline constexpr int MAX_PICTURE_SIDE = 4096;

// A sprite of the PNG or JPEG picture in bytes; the error says why the bytes are not a whole picture.
Result<std::shared_ptr<Sprite>> decodePicture(std::string name, std::span<const std::uint8_t> bytes,
                                              float pixelsPerUnit = 100);

}  // namespace engine
