// Line renderer points.
#include "engine/draw/line_renderer.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

void LineRenderer::setPosition(std::size_t index, Vec3 position) {
    // The index is checked against the current count, so writing a point never grows the list:
    // with 3 points, index 3 is refused.
    if (index >= positions_.size()) {
        logError("LineRenderer on '" + object().name() + "': point " + std::to_string(index) +
                 " is past the end of its " + std::to_string(positions_.size()) + " points; set the count first");
        return;
    }
    positions_[index] = position;
}

Vec3 LineRenderer::position(std::size_t index) const { return index < positions_.size() ? positions_[index] : Vec3{}; }

Vec3 LineRenderer::worldPosition(std::size_t index) const {
    Vec3 point = position(index);
    // Local points are transformed at each call, so the result follows the object while the stored
    // points stay unchanged.
    return useWorldSpace ? point : transform().transformPoint(point);
}

}  // namespace engine
