// DotLight: one rim light of the lucky wheel; the wheel's light routines switch its sprite between
// the off and the on picture.
#pragma once

#include "engine/draw/sprite_renderer.h"
#include "engine/scene/component.h"

namespace Kestrelo {

class DotLight : public engine::Component {
public:
    engine::SpriteRenderer* spRend = nullptr;

protected:
    void remapReferences(const engine::CopyMap& copies) override;
};

}  // namespace Kestrelo
