// The draws of one frame, recorded rather than sent to the renderer at once, so that a frame can be compared with
// the one before it and only the pixels that changed need be drawn again (FrameCache). Each draw keeps every
// parameter that decides its pixels: the picture (by serial, as a new texture may reuse a freed one's address),
// the destination, turn and mirroring, colour and alpha modulation, blend mode and clip rectangle.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::sdl {

// A serial for a newly made texture, never given out before: two draws of equal serials draw the same picture.
std::uint64_t newPictureSerial();

struct DrawCommand {
    enum class Kind : Uint8 { copy, fill, geometry };
    static constexpr int MAX_COVERS = 4;

    Kind kind = Kind::copy;
    // The texture copied (copy) or mapped on the triangles (geometry, may be none) and its serial.
    SDL_Texture* texture = nullptr;
    std::uint64_t picture = 0;
    // Where a copy or a fill goes, in output pixels.
    SDL_FRect dest{};
    // A copy's turn in degrees (clockwise, as SDL takes it) about center, and its mirroring.
    double degrees = 0;
    SDL_FPoint center{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // The colour and alpha modulation of a copy, or the colour of a fill.
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
    // A geometry's vertices and indices in the list's stores.
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    // The output pixels the draw may touch; empty when it touches none.
    SDL_Rect bounds{};
    // Whether drawn under a clip that cuts it, it draws the same pixels inside the clip as drawn whole: true of
    // plain copies at the picture's own size and of fills; not of scaled, turned or mirrored copies or triangles,
    // whose sampling SDL works out again from the clipped part.
    bool sameWhenCut = true;
    // Rectangles of output pixels the draw sets whatever lay beneath (opaque parts drawn opaque), so a change
    // beneath them does not show.
    std::array<SDL_Rect, MAX_COVERS> covers{};
    int coverCount = 0;
};

class DrawList {
public:
    void clear();
    // The clip rectangle of the draws recorded from now on; none for the whole output.
    void setClip(const std::optional<SDL_Rect>& clip);

    // A copy of the whole texture (size in pixels, with its opaque parts in its own pixels) to dest, turned by
    // degrees about center and mirrored.
    void copy(SDL_Texture* texture, std::uint64_t picture, SDL_Point size, std::span<const SDL_Rect> opaqueParts,
              const SDL_FRect& dest, SDL_Color color, SDL_BlendMode blend, double degrees = 0, SDL_FPoint center = {},
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    void fill(const SDL_FRect& dest, SDL_Color color, SDL_BlendMode blend);
    // Triangles, in the renderer's draw blend mode (blending); nothing for no indices.
    void geometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    std::span<const DrawCommand> commands() const { return commands_; }
    // Replaces this list with the first count draws of other.
    void assignFirst(const DrawList& other, std::size_t count);
    // Whether the two draws draw the same pixels (their geometry read from this list and from other's).
    bool same(const DrawCommand& mine, const DrawList& other, const DrawCommand& theirs) const;
    // Sends the draw to the renderer, under the clip further cut to within (none: its own clip alone).
    void replay(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect* within) const;

private:
    void add(DrawCommand command, SDL_Rect reach);
    // The whole pixels surely covered by the rectangle, reaching the clip's edges where it does if it is drawn at
    // its own size.
    SDL_Rect coverWithin(float left, float top, float right, float bottom, bool ownSize) const;

    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<SDL_Rect> clip_;
};

}  // namespace engine::sdl
