#include "engine/net/picture_decode.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/draw/image_size.h"

namespace engine {
namespace {

Result<ImageSize> pictureSize(std::span<const std::uint8_t> bytes) {
    Result<ImageSize> size = readImageSize(bytes);
    if (!size || size.value().format == ImageFormat::svg) return Error{"not a PNG or JPEG picture"};
    const ImageSize& found = size.value();
    if (found.width > MAX_PICTURE_SIDE || found.height > MAX_PICTURE_SIDE) {
        return Error{"the picture is " + std::to_string(found.width) + "x" + std::to_string(found.height) +
                     " pixels, more than " + std::to_string(MAX_PICTURE_SIDE) + " a side"};
    }
    return found;
}

// The decoder's reason, which for a chunk it does not know is the chunk's name: of a body cut short, that can
// be empty or bytes that are no text.
std::string failureReason() {
    const char* reason = stbi_failure_reason();
    std::string text = reason == nullptr ? "" : reason;
    bool readable = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    return readable ? text : "damaged or cut short";
}

// Decodes every pixel and throws them away: only a whole, well-formed picture decodes.
Result<void> decodeFully(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Error{"the picture is too large to decode"};
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 0);
    if (pixels == nullptr) return Error{"the picture does not decode: " + failureReason()};
    stbi_image_free(pixels);
    return {};
}

}  // namespace

Result<std::shared_ptr<Sprite>> decodePicture(std::string name, std::span<const std::uint8_t> bytes,
                                              float pixelsPerUnit) {
    Result<ImageSize> size = pictureSize(bytes);
    if (!size) return Error{"picture '" + name + "': " + size.error().message};
    if (Result<void> decoded = decodeFully(bytes); !decoded) {
        return Error{"picture '" + name + "': " + decoded.error().message};
    }
    Result<std::shared_ptr<Sprite>> sprite =
        Sprite::fromEncoded(std::move(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()), pixelsPerUnit);
    if (sprite) sprite.value()->pivot = {0.5F, 0.5F};
    return sprite;
}

}  // namespace engine
