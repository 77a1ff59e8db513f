// Sprite loading and geometry.
#include "engine/draw/sprite.h"

#include <optional>
#include <span>
#include <utility>

#include "engine/draw/image_size.h"
#include "engine/store/whole_file.h"

namespace engine {
namespace {

std::string quotedPath(const std::filesystem::path& file) {
    // Built by appending: g++ 12 at -O3 warns falsely about "'" + text + "'".
    std::string quoted = "'";
    quoted += file.string();
    quoted += '\'';
    return quoted;
}

// The picture's bytes. Only a regular file is read, and only up to the bound of whole-file reads: the backend
// opens the file again to draw it, and a picture is a few kilobytes.
Result<std::string> readFile(const std::filesystem::path& file) {
    Result<std::optional<std::string>> bytes = readWholeFileIfExists(file, FileTypes::regular);
    // Two failures are told apart: an error means the read itself failed, an empty optional means
    // there is no such file.
    if (!bytes) return Error{"sprite file " + quotedPath(file) + ": " + bytes.error().message};
    if (!bytes.value()) return Error{"sprite file " + quotedPath(file) + " does not exist"};
    return std::move(*bytes.value());
}

Result<void> checkPixelsPerUnit(float pixelsPerUnit) {
    // The negated comparison also refuses NaN, which compares false with everything;
    // "pixelsPerUnit <= 0" would let it through.
    if (!(pixelsPerUnit > 0)) return Error{"pixels per unit must be positive, not " + std::to_string(pixelsPerUnit)};
    return {};
}

}  // namespace

Result<std::shared_ptr<Sprite>> Sprite::load(const std::filesystem::path& file, float pixelsPerUnit) {
    // The scale is checked before the file is touched, so a bad scale is reported without any
    // reading.
    if (Result<void> scale = checkPixelsPerUnit(pixelsPerUnit); !scale) {
        return Error{"sprite file " + quotedPath(file) + ": " + scale.error().message};
    }
    Result<std::string> bytes = readFile(file);
    if (!bytes) return bytes.error();
    // The span below only looks into this string, so bytes has to stay alive until the size is
    // read.
    const std::string& data = bytes.value();
    Result<ImageSize> size =
        readImageSize(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    if (!size) return Error{"sprite file " + quotedPath(file) + ": " + size.error().message};
    auto sprite = fromSize(file.stem().string(), size.value().width, size.value().height, pixelsPerUnit);
    // fromSize leaves the path empty; it is set here because the backend finds the picture through
    // it.
    sprite->path = file;
    return sprite;
}

Result<std::shared_ptr<Sprite>> Sprite::fromEncoded(std::string name, std::vector<std::uint8_t> bytes,
                                                    float pixelsPerUnit) {
    if (Result<void> scale = checkPixelsPerUnit(pixelsPerUnit); !scale) {
        return Error{"sprite '" + name + "': " + scale.error().message};
    }
    // The size is read, and any error text built, before name and bytes are moved from below.
    Result<ImageSize> size = readImageSize(bytes);
    if (!size) return Error{"sprite '" + name + "': " + size.error().message};
    auto sprite = fromSize(std::move(name), size.value().width, size.value().height, pixelsPerUnit);
    // The buffer is shared and const, so copies of the sprite refer to the same bytes instead of
    // duplicating them.
    sprite->encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return sprite;
}

// Stores the values as given, without checking them; load and fromEncoded check the scale before
// they come here.
std::shared_ptr<Sprite> Sprite::fromSize(std::string name, int width, int height, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vec2 Sprite::worldSize() const {
    // Checked again because fromSize accepts any scale and the field is public; this keeps the
    // divisions below from dividing by zero.
    if (!(pixelsPerUnit > 0)) return {};
    return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
}

Bounds Sprite::bounds() const {
    Vec2 size = worldSize();
    // The centre is the offset from the pivot to the middle of the picture. A 200 by 100 picture
    // at 100 pixels per unit measures 2 by 1, so pivot (0, 0) puts the centre at (1, 0.5).
    Vec3 center{(0.5F - pivot.x) * size.x, (0.5F - pivot.y) * size.y, 0};
    return {center, {size.x * 0.5F, size.y * 0.5F, 0}};
}

}  // namespace engine
