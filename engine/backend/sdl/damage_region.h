// The part of a frame to draw again: a few rectangles that never overlap, so no pixel is drawn twice.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace engine::sdl {

class DamageRegion {
public:
    // More rectangles than this are merged, the pair that grows least first: each costs a pass over the draws.
    static constexpr std::size_t MAX_PARTS = 8;

    void clear() { parts_.clear(); }
    // Takes in the rectangle, merging the parts it overlaps with it.
    void add(const SDL_Rect& rect);
    // Grows every part the rectangle meets to hold it whole, so that no part cuts it; whether any part grew.
    bool takeInWhole(const SDL_Rect& rect);
    // Keeps only what lies inside the rectangle (the output).
    void clipTo(const SDL_Rect& bounds);
    std::span<const SDL_Rect> parts() const { return parts_; }
    bool empty() const { return parts_.empty(); }
    // The rectangle around every part; empty for no part.
    SDL_Rect outline() const;

private:
    // Merges overlapping parts, then the closest parts while there are too many.
    void settle();

    std::vector<SDL_Rect> parts_;
};

}  // namespace engine::sdl
