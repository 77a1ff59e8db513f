// The triangles of a thick polyline in output pixels: a quad per segment,
// joined with mitred corners, the width and colour running from the first
// point to the last by the distance travelled along the line.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace engine::sdl {

struct PolylineLook {
    float startWidth = 1;
    float endWidth = 1;
    SDL_Color startColor{255, 255, 255, 255};
    SDL_Color endColor{255, 255, 255, 255};
};

// Replaces vertices and indices with the line's triangles; nothing for fewer than two points.
void buildPolyline(std::span<const SDL_FPoint> points, const PolylineLook& look, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices);

}  // namespace engine::sdl
