/*
 * Passes a copied light's spRend through the copy map.
 */
#include "wheel/dot_light.h"

#include "engine/scene/scene_object.h"

namespace Kestrelo {

void DotLight::remapReferences(const engine::CopyMap& copies) { spRend = copies.map(spRend); }

}  // namespace Kestrelo
