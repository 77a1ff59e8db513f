// World bounds shared by the renderers.
#include "engine/draw/renderer.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace engine {

Bounds Renderer::worldBoundsOf(const Bounds& local) const {
    // Every corner goes through the transform, so rotation, scale (negative
    // too) and the parents' transforms all count.
    Vec3 low = local.min();
    Vec3 high = local.max();
    Vec3 first = transform().transformPoint(low);
    Vec3 lowest = first;
    Vec3 highest = first;
    for (int corner = 1; corner < 8; ++corner) {
        Vec3 point{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                   (corner & 4) != 0 ? high.z : low.z};
        Vec3 world = transform().transformPoint(point);
        lowest = {std::min(lowest.x, world.x), std::min(lowest.y, world.y), std::min(lowest.z, world.z)};
        highest = {std::max(highest.x, world.x), std::max(highest.y, world.y), std::max(highest.z, world.z)};
    }
    return {(lowest + highest) * 0.5F, (highest - lowest) * 0.5F};
}

}  // namespace engine
