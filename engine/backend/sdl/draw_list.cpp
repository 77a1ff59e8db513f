#include "engine/backend/sdl/draw_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

// SDL rounds sub-pixel places its own way: what a draw covers whole is taken a pixel in from each side, and the reach
// of a turned copy or of triangles a pixel out. An upright rectangle reaches no further than the whole pixels
// around it (the software renderer cuts its place and size to whole pixels; GPUs fill the pixels whose centres
// lie inside it).
constexpr int MARGIN = 1;

SDL_Rect around(float left, float top, float right, float bottom, int margin = 0) {
    int x = static_cast<int>(std::floor(left)) - margin;
    int y = static_cast<int>(std::floor(top)) - margin;
    return {x, y, static_cast<int>(std::ceil(right)) + margin - x, static_cast<int>(std::ceil(bottom)) + margin - y};
}

// The whole pixels surely inside the rectangle, a pixel in from each side, wherever SDL rounds its edges (an empty
// rectangle for a small one).
SDL_Rect within(float left, float top, float right, float bottom) {
    int x = static_cast<int>(std::ceil(left)) + MARGIN;
    int y = static_cast<int>(std::ceil(top)) + MARGIN;
    int w = static_cast<int>(std::floor(right)) - MARGIN - x;
    int h = static_cast<int>(std::floor(bottom)) - MARGIN - y;
    if (w <= 0 || h <= 0) return {};
    return {x, y, w, h};
}

// The rectangle dest covers once turned by degrees about the point center of it.
SDL_Rect turnedReach(const SDL_FRect& dest, double degrees, SDL_FPoint center) {
    if (degrees == 0) return around(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h, MARGIN);
    const double radians = degrees * 3.14159265358979323846 / 180;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    const float pivotX = dest.x + center.x;
    const float pivotY = dest.y + center.y;
    float left = pivotX;
    float right = pivotX;
    float top = pivotY;
    float bottom = pivotY;
    for (SDL_FPoint corner : {SDL_FPoint{dest.x, dest.y}, SDL_FPoint{dest.x + dest.w, dest.y},
                              SDL_FPoint{dest.x, dest.y + dest.h}, SDL_FPoint{dest.x + dest.w, dest.y + dest.h}}) {
        const float dx = corner.x - pivotX;
        const float dy = corner.y - pivotY;
        const float x = pivotX + dx * cosine - dy * sine;
        const float y = pivotY + dx * sine + dy * cosine;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return around(left, top, right, bottom, MARGIN);
}

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

std::uint64_t newPictureSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void DrawList::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clip_.reset();
}

void DrawList::assignFirst(const DrawList& other, std::size_t count) {
    clear();
    count = std::min(count, other.commands_.size());
    commands_.assign(other.commands_.begin(), other.commands_.begin() + static_cast<std::ptrdiff_t>(count));
    // Geometry indices into the other list's stores stay valid when those are copied whole.
    vertices_ = other.vertices_;
    indices_ = other.indices_;
}

void DrawList::setClip(const std::optional<SDL_Rect>& clip) { clip_ = clip; }

SDL_Rect DrawList::coverWithin(float left, float top, float right, float bottom, bool ownSize) const {
    SDL_Rect cover = within(left, top, right, bottom);
    if (!clip_ || !ownSize || cover.w <= 0) return cover;
    // Nothing is drawn past the clip: a cover at the picture's own size that reaches its edge hides everything up to
    // it (a scaled one may sample past its part at the edge).
    const SDL_Rect& clip = *clip_;
    int x0 = left <= static_cast<float>(clip.x) ? clip.x : cover.x;
    int y0 = top <= static_cast<float>(clip.y) ? clip.y : cover.y;
    int x1 = right >= static_cast<float>(clip.x + clip.w) ? clip.x + clip.w : cover.x + cover.w;
    int y1 = bottom >= static_cast<float>(clip.y + clip.h) ? clip.y + clip.h : cover.y + cover.h;
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::add(DrawCommand command, SDL_Rect reach) {
    command.clipped = clip_.has_value();
    if (clip_) {
        command.clip = *clip_;
        if (!SDL_IntersectRect(&reach, &*clip_, &command.bounds)) command.bounds = {};
    } else {
        command.bounds = reach;
    }
    commands_.push_back(command);
}

void DrawList::copy(SDL_Texture* texture, std::uint64_t picture, SDL_Point size, std::span<const SDL_Rect> opaqueParts,
                    const SDL_FRect& dest, SDL_Color color, SDL_BlendMode blend, double degrees, SDL_FPoint center,
                    SDL_RendererFlip flip) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::copy;
    command.texture = texture;
    command.picture = picture;
    command.dest = dest;
    command.degrees = degrees;
    command.center = center;
    command.flip = flip;
    command.color = color;
    command.blend = blend;
    const bool ownSize = static_cast<float>(size.x) == dest.w && static_cast<float>(size.y) == dest.h;
    const bool upright = degrees == 0 && flip == SDL_FLIP_NONE;
    command.sameWhenCut = ownSize && upright;
    // Only a plain copy at full alpha hides what lies beneath; a picture copied without blending hides it all.
    if (upright && color.a == 255 && size.x > 0 && size.y > 0) {
        const SDL_Rect whole{0, 0, size.x, size.y};
        std::span<const SDL_Rect> parts =
            blend == SDL_BLENDMODE_NONE ? std::span<const SDL_Rect>(&whole, 1) : opaqueParts;
        const float scaleX = dest.w / static_cast<float>(size.x);
        const float scaleY = dest.h / static_cast<float>(size.y);
        for (const SDL_Rect& part : parts) {
            if (command.coverCount == DrawCommand::MAX_COVERS) break;
            command.covers[static_cast<std::size_t>(command.coverCount++)] =
                coverWithin(dest.x + static_cast<float>(part.x) * scaleX, dest.y + static_cast<float>(part.y) * scaleY,
                            dest.x + static_cast<float>(part.x + part.w) * scaleX,
                            dest.y + static_cast<float>(part.y + part.h) * scaleY, ownSize);
        }
    }
    add(command,
        upright ? around(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h) : turnedReach(dest, degrees, center));
}

void DrawList::fill(const SDL_FRect& dest, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::fill;
    command.dest = dest;
    command.color = color;
    command.blend = blend;
    if (blend == SDL_BLENDMODE_NONE) {
        command.covers[0] = coverWithin(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h, true);
        command.coverCount = 1;
    }
    add(command, around(dest.x, dest.y, dest.x + dest.w, dest.y + dest.h));
}

void DrawList::geometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (indices.empty() || vertices.empty()) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::geometry;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.vertexCount = static_cast<int>(vertices.size());
    command.firstIndex = static_cast<int>(indices_.size());
    command.indexCount = static_cast<int>(indices.size());
    command.sameWhenCut = false;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    float left = vertices[0].position.x;
    float right = left;
    float top = vertices[0].position.y;
    float bottom = top;
    for (const SDL_Vertex& vertex : vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    add(command, around(left, top, right, bottom, MARGIN));
}

bool DrawList::same(const DrawCommand& mine, const DrawList& other, const DrawCommand& theirs) const {
    if (mine.kind != theirs.kind || mine.texture != theirs.texture || mine.picture != theirs.picture ||
        !sameFRect(mine.dest, theirs.dest) || mine.degrees != theirs.degrees || mine.center.x != theirs.center.x ||
        mine.center.y != theirs.center.y || mine.flip != theirs.flip || !sameColor(mine.color, theirs.color) ||
        mine.blend != theirs.blend || mine.clipped != theirs.clipped ||
        (mine.clipped && !SDL_RectEquals(&mine.clip, &theirs.clip))) {
        return false;
    }
    if (mine.kind != DrawCommand::Kind::geometry) return true;
    if (mine.vertexCount != theirs.vertexCount || mine.indexCount != theirs.indexCount) return false;
    const auto vertexBytes = static_cast<std::size_t>(mine.vertexCount) * sizeof(SDL_Vertex);
    const auto indexBytes = static_cast<std::size_t>(mine.indexCount) * sizeof(int);
    return std::memcmp(&vertices_[static_cast<std::size_t>(mine.firstVertex)],
                       &other.vertices_[static_cast<std::size_t>(theirs.firstVertex)], vertexBytes) == 0 &&
           std::memcmp(&indices_[static_cast<std::size_t>(mine.firstIndex)],
                       &other.indices_[static_cast<std::size_t>(theirs.firstIndex)], indexBytes) == 0;
}

void DrawList::replay(SDL_Renderer* renderer, const DrawCommand& command, const SDL_Rect* within) const {
    SDL_Rect clip{};
    const SDL_Rect* applied = nullptr;
    if (command.clipped && within != nullptr) {
        if (!SDL_IntersectRect(&command.clip, within, &clip)) return;
        applied = &clip;
    } else if (command.clipped) {
        applied = &command.clip;
    } else if (within != nullptr) {
        applied = within;
    }
    SDL_RenderSetClipRect(renderer, applied);
    switch (command.kind) {
        case DrawCommand::Kind::copy:
            SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
            SDL_SetTextureAlphaMod(command.texture, command.color.a);
            SDL_SetTextureBlendMode(command.texture, command.blend);
            if (command.degrees == 0 && command.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer, command.texture, nullptr, &command.dest);
            } else {
                SDL_RenderCopyExF(renderer, command.texture, nullptr, &command.dest, command.degrees, &command.center,
                                  command.flip);
            }
            return;
        case DrawCommand::Kind::fill:
            SDL_SetRenderDrawBlendMode(renderer, command.blend);
            SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
            SDL_RenderFillRectF(renderer, &command.dest);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            return;
        case DrawCommand::Kind::geometry:
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, nullptr, &vertices_[static_cast<std::size_t>(command.firstVertex)],
                               command.vertexCount, &indices_[static_cast<std::size_t>(command.firstIndex)],
                               command.indexCount);
            return;
    }
}

}  // namespace engine::sdl
