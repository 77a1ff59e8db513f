// ResetAnimationSprite: puts a sprite renderer's first picture back whenever
// its object is disabled, undoing what an animation left on it, so the next
// enable starts from that picture.
//
// The picture is the one the sprite renderer on the same object shows when
// the component starts; with no renderer or no picture then, nothing is put
// back.
#pragma once

#include <memory>

#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace theme {

class ResetAnimationSprite : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> original;

protected:
    void onStarted() override;
    void onDisabled() override;
};

}  // namespace theme
