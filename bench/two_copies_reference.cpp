#include "two_copies_reference.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A full-screen ARGB8888 texture whose pixels are made by pixel(x, y).
template <typename Pixel>
SDL_Texture* filledTexture(SDL_Renderer* renderer, const Pixel& pixel) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             TwoFullScreenCopies::WIDTH, TwoFullScreenCopies::HEIGHT);
    if (texture == nullptr) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(TwoFullScreenCopies::WIDTH) * TwoFullScreenCopies::HEIGHT);
    for (int y = 0; y < TwoFullScreenCopies::HEIGHT; ++y) {
        for (int x = 0; x < TwoFullScreenCopies::WIDTH; ++x) {
            pixels[static_cast<std::size_t>(y) * TwoFullScreenCopies::WIDTH + x] = pixel(x, y);
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), TwoFullScreenCopies::WIDTH * 4);
    return texture;
}

Uint32 argb(Uint32 a, Uint32 r, Uint32 g, Uint32 b) { return (a << 24) | (r << 16) | (g << 8) | b; }

}  // namespace

TwoFullScreenCopies::TwoFullScreenCopies() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) return;
    opaque_ = filledTexture(renderer_, [](int x, int y) { return argb(255, x & 255, y & 255, (x + y) & 255); });
    // Every alpha from 0 to 255 across the picture, so the copy blends nearly every pixel.
    blended_ = filledTexture(renderer_, [](int x, int y) { return argb((x + y) & 255, y & 255, x & 255, 128); });
    if (opaque_ != nullptr) SDL_SetTextureBlendMode(opaque_, SDL_BLENDMODE_NONE);
    if (blended_ != nullptr) SDL_SetTextureBlendMode(blended_, SDL_BLENDMODE_BLEND);
}

TwoFullScreenCopies::~TwoFullScreenCopies() {
    if (blended_ != nullptr) SDL_DestroyTexture(blended_);
    if (opaque_ != nullptr) SDL_DestroyTexture(opaque_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void TwoFullScreenCopies::frame() {
    SDL_RenderCopy(renderer_, opaque_, nullptr, nullptr);
    SDL_RenderCopy(renderer_, blended_, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
}

namespace {

void drawnReferenceTwoFullScreenCopies(benchmark::State& state) {
    TwoFullScreenCopies reference;
    if (!reference.ready()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) reference.frame();
}
BENCHMARK(drawnReferenceTwoFullScreenCopies)->Unit(benchmark::kMillisecond);

}  // namespace
