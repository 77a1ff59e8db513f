/*
 * Turns a path into a triangle list in two passes over its points: the first sums the length, the
 * second places a pair of vertices at each point, one on either side. Consecutive segments share
 * the pair at their common point, so joints have no gaps.
 */
#include "engine/backend/sdl/polyline_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// A sharp corner's mitre is held to this many half widths, so it does not shoot out.
constexpr float MITRE_LIMIT = 3;

// Coincident points have no direction and give a zero vector instead of a division by zero.
SDL_FPoint unitNormal(SDL_FPoint from, SDL_FPoint to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float length = std::hypot(dx, dy);
    if (length <= 0) return {0, 0};
    return {-dy / length, dx / length};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

SDL_Color mix(SDL_Color a, SDL_Color b, float t) {
    auto channel = [t](Uint8 from, Uint8 to) {
        return static_cast<Uint8>(std::lround(lerp(static_cast<float>(from), static_cast<float>(to), t)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The offset of the line's edge from a point: along the mean of the normals of its two segments, lengthened so
// that both segments keep their width.
SDL_FPoint cornerOffset(SDL_FPoint before, SDL_FPoint after, float halfWidth) {
    SDL_FPoint mean{before.x + after.x, before.y + after.y};
    float length = std::hypot(mean.x, mean.y);
    // Where the line doubles straight back the two normals cancel, so the incoming segment's
    // normal stands in.
    if (length <= 1e-6F) return {before.x * halfWidth, before.y * halfWidth};
    mean = {mean.x / length, mean.y / length};
    float cosine = mean.x * before.x + mean.y * before.y;
    // For a right-angle turn with half width 2 the cosine is about 0.707, so the corner lies about
    // 2.83 from the point.
    float reach = halfWidth / std::max(cosine, 1 / MITRE_LIMIT);
    return {mean.x * reach, mean.y * reach};
}

}  // namespace

void buildPolyline(std::span<const SDL_FPoint> points, const PolylineLook& look, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices) {
    // Clearing comes before the early return, so a too short line leaves no earlier triangles
    // behind.
    vertices.clear();
    indices.clear();
    std::size_t count = points.size();
    if (count < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < count; ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    float travelled = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) travelled += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        // If all points coincide, the index gives the fraction, avoiding zero over zero.
        float t = total > 0 ? travelled / total : static_cast<float>(i) / static_cast<float>(count - 1);
        SDL_FPoint before = unitNormal(points[i > 0 ? i - 1 : 0], points[i > 0 ? i : 1]);
        SDL_FPoint after = i + 1 < count ? unitNormal(points[i], points[i + 1]) : before;
        SDL_FPoint offset = cornerOffset(before, after, lerp(look.startWidth, look.endWidth, t) / 2);
        SDL_Color color = mix(look.startColor, look.endColor, t);
        vertices.push_back({{points[i].x + offset.x, points[i].y + offset.y}, color, {0, 0}});
        vertices.push_back({{points[i].x - offset.x, points[i].y - offset.y}, color, {0, 0}});
    }
    for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
        // Segment 1 uses vertices 2 to 5, as triangles 2, 3, 4 and 3, 5, 4.
        int left = 2 * i;
        indices.insert(indices.end(), {left, left + 1, left + 2, left + 1, left + 3, left + 2});
    }
}

}  // namespace engine::sdl
