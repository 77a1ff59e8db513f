// Mesh renderer bounds.
#include "engine/draw/mesh_renderer.h"

#include "engine/draw/mesh_filter.h"
#include "engine/scene/scene_object.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    // The filter is looked up at each call, so a filter added or a mesh swapped later counts at
    // once.
    const MeshFilter* filter = getComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh == nullptr) return {transform().position(), {}};
    return worldBoundsOf(filter->bounds());
}

}  // namespace engine
