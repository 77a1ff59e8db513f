// Draws a polyline through a list of points, its width and colour running
// from the start values at the first point to the end values at the last.
//
// Points are in world space by default; with useWorldSpace off they are in
// the object's local space and move with it. A line of fewer than two points
// draws nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/draw/material.h"
#include "engine/draw/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Without a material the backend draws with its default.
    std::optional<Material> material;

    // The number of points.
    std::size_t positionCount() const { return positions_.size(); }
    // Sets the number of points: new points are at the origin, extra ones are dropped.
    void setPositionCount(std::size_t count) { positions_.resize(count); }
    // Replaces every point.
    void setPositions(std::span<const Vec3> positions) { positions_.assign(positions.begin(), positions.end()); }
    // Moves one point; an index past the end is logged and ignored.
    void setPosition(std::size_t index, Vec3 position);
    // A point as given (world or local, by useWorldSpace); the origin past the end.
    Vec3 position(std::size_t index) const;
    // A point in world space.
    Vec3 worldPosition(std::size_t index) const;
    // Every point, as given.
    const std::vector<Vec3>& positions() const { return positions_; }

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
