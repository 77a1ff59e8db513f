// The opaque parts of a picture: a few large rectangles in which every pixel is fully opaque. Whatever a copy of the
// picture covers there is hidden, so a change beneath them need not be drawn again.
#pragma once

#include <SDL.h>

#include <vector>

namespace engine::sdl {

// Up to `count` rectangles of fully opaque pixels of the ARGB8888 surface, largest first, none overlapping another
// and none under minimumArea pixels.
std::vector<SDL_Rect> findOpaqueParts(SDL_Surface* argb, int count, int minimumArea);

}  // namespace engine::sdl
