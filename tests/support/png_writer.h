// Whole PNG pictures of any size for the tests, written by the same library family the engine decodes with.
#pragma once

#include <stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A grey PNG of width x height pixels with a diagonal stripe, so that its data is no single run; small when
// compressed, large when decoded.
inline std::vector<std::uint8_t> pngOfSize(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0x80);
    for (int y = 0; y < height && y < width; ++y) pixels[static_cast<std::size_t>(y) * width + y] = 0xFF;
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(append, &png, width, height, 1, pixels.data(), width);
    return png;
}

inline std::string asBody(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace testsupport
