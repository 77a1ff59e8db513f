// Text mesh look-ups.
#include "engine/draw/text_mesh.h"

#include "engine/draw/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

MeshRenderer* TextMesh::renderer() const { return getComponent<MeshRenderer>(); }

}  // namespace engine
