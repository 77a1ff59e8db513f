#include "engine/ui/lit_while.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace engine {

void LitWhile::onUpdate() {
    if (image == nullptr) return;
    const bool lit = isLit && isLit();
    const std::shared_ptr<const engine::Sprite>& wanted = lit ? litSprite : unlitSprite;
    if (image->sprite != wanted) image->sprite = wanted;
}

void LitWhile::remapReferences(const engine::CopyMap& copies) { image = copies.map(image); }

}  // namespace engine
