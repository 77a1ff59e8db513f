// Keeps the last frame drawn in a texture of the output's size and, given the next frame's draws, draws again only
// the part of it that changed, then copies the whole picture to the output.
//
// What changed is found by comparing the frame's draws with the last frame's, draw by draw (DrawList keeps every
// parameter that decides a draw's pixels), so a change made anywhere, by any setter, shows: the cache cannot go
// stale on a change nobody reported. The changed part is a few rectangles around the draws that differ, less what
// the opaque parts of later unchanged draws hide, widened to take in whole every draw SDL would sample differently
// when cut; inside them every draw is made again in order over a black ground, exactly as a whole frame draws it,
// so the picture is the same pixel for pixel.
//
// The draws at the start of the frame that stay the same frame after frame (a backdrop, the art behind the moving
// parts) are kept drawn in a second texture, the base, made once they have held still for BASE_STEADY_FRAMES frames:
// a changed part starts as a copy of the base and draws only what follows them.
//
// The texture is made again when the output's size changes and when SDL reports the render targets or the device
// lost (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET). A renderer without render targets, or a texture that
// cannot be made, draws every frame whole onto the output.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/backend/sdl/damage_region.h"
#include "engine/backend/sdl/draw_list.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

class FrameCache {
public:
    explicit FrameCache(SDL_Renderer* renderer);
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Draws the frame of the draws onto the output of width x height pixels and keeps them for the next frame (the
    // list is swapped with the last frame's: it comes back holding the old draws).
    void draw(DrawList& frame, int width, int height);

    // The part drawn again in the last frame (the whole output for a whole frame), for tests and benchmarks.
    const DamageRegion& lastRedrawn() const { return damage_; }

    // Frames the draws at the start must hold still before the base is made of them.
    static constexpr int BASE_STEADY_FRAMES = 30;

    // How many of the frame's first draws the base holds (0 for no base).
    std::size_t baseDraws() const { return baseCount_; }

private:
    // The output pixels a changed draw may have touched; draws from hiddenFrom on in this frame come after it.
    struct Change {
        SDL_Rect bounds;
        std::size_t hiddenFrom;
    };

    static int SDLCALL watchResets(void* cache, SDL_Event* event);

    // Whether the texture is there for an output of this size, made again when needed; false without targets.
    bool ready(int width, int height, bool lost);
    // Lines the frame's draws up with the last frame's: which are unchanged, and the changes.
    void compare(const DrawList& frame);
    void noteChange(const SDL_Rect& bounds, std::size_t hiddenFrom);
    void findChangedPart(const DrawList& frame, int width, int height);
    void redraw(const DrawList& frame);
    // Follows how many first draws hold still; drops the base when one of its draws changed, and makes it when
    // more of them have held still long enough.
    void keepBase(const DrawList& frame);
    bool baseMatches(const DrawList& frame) const;
    void makeBase(const DrawList& frame, std::size_t count);
    void drawWhole(const DrawList& frame, int width, int height);

    SDL_Renderer* renderer_;
    bool targets_ = false;
    TexturePtr picture_;
    int width_ = 0;
    int height_ = 0;
    // Set from SDL's event watch, which may run on whichever thread pushes the event.
    std::atomic<bool> lost_{true};
    DrawList last_;
    std::vector<bool> unchanged_;
    std::vector<Change> changes_;
    DamageRegion damage_;
    // Whether the frame being drawn is drawn whole, with no last frame to compare with.
    bool wholeFrame_ = true;
    // The base: the frame's first baseCount_ draws drawn whole over black, and those draws.
    TexturePtr base_;
    std::size_t baseCount_ = 0;
    DrawList baseDraws_;
    // The fewest first draws that stayed the same over the frames since the last look, and those frames.
    std::size_t steadyFirst_ = 0;
    int steadyFrames_ = 0;
};

}  // namespace engine::sdl
