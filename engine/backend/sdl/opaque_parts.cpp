#include "engine/backend/sdl/opaque_parts.h"

#include <cstdint>

namespace engine::sdl {
namespace {

// The largest rectangle of set cells of the mask (width x height, row by row), by the histogram of each row: the
// run of set cells above each cell, and a stack of the columns whose runs still rise.
SDL_Rect largestRectangle(const std::vector<std::uint8_t>& mask, int width, int height) {
    std::vector<int> runs(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> rising;
    rising.reserve(static_cast<std::size_t>(width) + 1);
    SDL_Rect best{};
    long long bestArea = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &mask[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) runs[x] = row[x] != 0 ? runs[x] + 1 : 0;
        rising.clear();
        // The extra column of run 0 closes every rectangle still open at the row's end.
        for (int x = 0; x <= width; ++x) {
            while (!rising.empty() && runs[rising.back()] >= runs[x]) {
                const int tall = runs[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long long area = static_cast<long long>(tall) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - tall + 1, x - left, tall};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

}  // namespace

std::vector<SDL_Rect> findOpaqueParts(SDL_Surface* argb, int count, int minimumArea) {
    std::vector<SDL_Rect> parts;
    if (argb == nullptr || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || count <= 0) return parts;
    const int width = argb->w;
    const int height = argb->h;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
    SDL_LockSurface(argb);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < width; ++x) mask[static_cast<std::size_t>(y) * width + x] = (row[x] >> 24) == 0xFF;
    }
    SDL_UnlockSurface(argb);
    while (static_cast<int>(parts.size()) < count) {
        SDL_Rect part = largestRectangle(mask, width, height);
        if (static_cast<long long>(part.w) * part.h < minimumArea || part.w == 0) break;
        parts.push_back(part);
        for (int y = part.y; y < part.y + part.h; ++y) {
            for (int x = part.x; x < part.x + part.w; ++x) mask[static_cast<std::size_t>(y) * width + x] = 0;
        }
    }
    return parts;
}

}  // namespace engine::sdl
