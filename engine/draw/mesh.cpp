// Mesh bounds from vertices.
#include "engine/draw/mesh.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Mesh> Mesh::fromVertices(std::string name, std::vector<Vec3> vertices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    if (!vertices.empty()) {
        // Starting from a real vertex instead of zero keeps the origin out of the box when the
        // mesh lies away from it.
        Vec3 lowest = vertices.front();
        Vec3 highest = vertices.front();
        for (Vec3 v : vertices) {
            lowest = {std::min(lowest.x, v.x), std::min(lowest.y, v.y), std::min(lowest.z, v.z)};
            highest = {std::max(highest.x, v.x), std::max(highest.y, v.y), std::max(highest.z, v.z)};
        }
        // The box is kept as centre and half size: x from 2 to 6 gives centre 4 and extent 2.
        mesh->bounds = {(lowest + highest) * 0.5F, (highest - lowest) * 0.5F};
    }
    mesh->vertices = std::move(vertices);
    return mesh;
}

}  // namespace engine
