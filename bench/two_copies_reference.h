// The reference a drawn frame is measured against: plain SDL2, no game code. Two full-screen 1920 x 1080 copies a
// frame on the software renderer into a 1920 x 1080 ARGB8888 surface, as the drawn-frame benchmarks draw into: one
// opaque picture copied without blending, then one of varying alpha blended over it.
#pragma once

#include <SDL.h>

class TwoFullScreenCopies {
public:
    static constexpr int WIDTH = 1920;
    static constexpr int HEIGHT = 1080;

    TwoFullScreenCopies();
    ~TwoFullScreenCopies();
    TwoFullScreenCopies(const TwoFullScreenCopies&) = delete;
    TwoFullScreenCopies& operator=(const TwoFullScreenCopies&) = delete;

    // Whether the surface, the renderer and both textures were made.
    bool ready() const { return opaque_ != nullptr && blended_ != nullptr; }
    void frame();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* opaque_ = nullptr;
    SDL_Texture* blended_ = nullptr;
};
