// Holds the mesh that a MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "engine/draw/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;

    // The mesh's local bounds; an empty box at the origin without a mesh.
    Bounds bounds() const { return mesh != nullptr ? mesh->bounds : Bounds{}; }
};

}  // namespace engine
