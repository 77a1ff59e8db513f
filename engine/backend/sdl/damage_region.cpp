#include "engine/backend/sdl/damage_region.h"

#include <limits>

namespace engine::sdl {
namespace {

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    SDL_UnionRect(&a, &b, &both);
    return both;
}

long long area(const SDL_Rect& rect) { return static_cast<long long>(rect.w) * rect.h; }

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void DamageRegion::add(const SDL_Rect& rect) {
    if (SDL_RectEmpty(&rect)) return;
    parts_.push_back(rect);
    settle();
}

bool DamageRegion::takeInWhole(const SDL_Rect& rect) {
    bool grew = false;
    for (SDL_Rect& part : parts_) {
        if (!SDL_HasIntersection(&part, &rect) || contains(part, rect)) continue;
        part = unionOf(part, rect);
        grew = true;
    }
    if (grew) settle();
    return grew;
}

void DamageRegion::clipTo(const SDL_Rect& bounds) {
    std::size_t kept = 0;
    for (const SDL_Rect& part : parts_) {
        SDL_Rect inside{};
        if (SDL_IntersectRect(&part, &bounds, &inside)) parts_[kept++] = inside;
    }
    parts_.resize(kept);
}

SDL_Rect DamageRegion::outline() const {
    SDL_Rect around{};
    for (const SDL_Rect& part : parts_) around = SDL_RectEmpty(&around) ? part : unionOf(around, part);
    return around;
}

void DamageRegion::settle() {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < parts_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < parts_.size(); ++j) {
                if (!SDL_HasIntersection(&parts_[i], &parts_[j])) continue;
                parts_[i] = unionOf(parts_[i], parts_[j]);
                parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
        if (merged || parts_.size() <= MAX_PARTS) continue;
        // Too many parts: merge the two whose union adds the fewest pixels.
        std::size_t bestFirst = 0;
        std::size_t bestSecond = 1;
        long long least = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            for (std::size_t j = i + 1; j < parts_.size(); ++j) {
                long long growth = area(unionOf(parts_[i], parts_[j])) - area(parts_[i]) - area(parts_[j]);
                if (growth < least) {
                    least = growth;
                    bestFirst = i;
                    bestSecond = j;
                }
            }
        }
        parts_[bestFirst] = unionOf(parts_[bestFirst], parts_[bestSecond]);
        parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(bestSecond));
        merged = true;
    }
}

}  // namespace engine::sdl
