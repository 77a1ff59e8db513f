// A mesh asset. Meshes are only measured for now: the local bounds, and the
// vertices when they are known.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct Mesh {
    std::string name;
    // The box around the mesh in its object's local space.
    Bounds bounds;
    std::vector<Vec3> vertices;

    // A mesh of the vertices, with the bounds around them (empty at the origin for none).
    static std::shared_ptr<Mesh> fromVertices(std::string name, std::vector<Vec3> vertices);
};

}  // namespace engine
